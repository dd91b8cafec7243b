// A sample of every class of the damaged-profile corpus; `make test-long` runs all of it.
#include "platform/store/damage_corpus.h"

namespace store::corpus {
namespace {

TEST(DamagedProfileCorpus, Truncations) {
  RunCorpus(Class::kTruncation, false, {Backup::kGood, Backup::kMissing});
}
TEST(DamagedProfileCorpus, BitFlips) {
  RunCorpus(Class::kBitFlip, false, {Backup::kGood});
}
TEST(DamagedProfileCorpus, HeaderBytes) {
  RunCorpus(Class::kHeader, false, {Backup::kGood, Backup::kGarbage});
}
TEST(DamagedProfileCorpus, WriteAheadLogs) {
  RunCorpus(Class::kWal, false, {Backup::kGood, Backup::kMissing});
}
TEST(DamagedProfileCorpus, Schemas) {
  RunCorpus(Class::kSchema, false, {Backup::kGood, Backup::kMissing});
}
TEST(DamagedProfileCorpus, RowsOfWrongTypesAndKeys) {
  RunCorpus(Class::kRows, false, {Backup::kGood});
}
TEST(DamagedProfileCorpus, ReadOnlyFilesAndFolders) {
  RunCorpus(Class::kReadOnly, false, {Backup::kGood});
}

}  // namespace
}  // namespace store::corpus
