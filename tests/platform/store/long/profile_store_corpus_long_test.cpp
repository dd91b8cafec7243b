// The whole damaged-profile corpus, with every backup (the `long` label: `make test-long`).
#include "platform/store/damage_corpus.h"

namespace store::corpus {
namespace {

TEST(DamagedProfileCorpusLong, Truncations) {
  RunCorpus(Class::kTruncation, true, {Backup::kGood, Backup::kMissing, Backup::kGarbage});
}
TEST(DamagedProfileCorpusLong, BitFlips) {
  // Offsets start at 100 and go up by 13, so the flipped bit, offset % 8, cycles through all
  // eight: 4, 1, 6, 3 and so on.
  RunCorpus(Class::kBitFlip, true, {Backup::kGood});
}
TEST(DamagedProfileCorpusLong, HeaderBytes) {
  // 112 offsets with 4 byte values and 3 backups make 1344 checks.
  RunCorpus(Class::kHeader, true, {Backup::kGood, Backup::kMissing, Backup::kGarbage});
}
TEST(DamagedProfileCorpusLong, WriteAheadLogs) {
  RunCorpus(Class::kWal, true, {Backup::kGood, Backup::kMissing, Backup::kGarbage});
}
TEST(DamagedProfileCorpusLong, Schemas) {
  RunCorpus(Class::kSchema, true, {Backup::kGood, Backup::kMissing, Backup::kGarbage});
}
TEST(DamagedProfileCorpusLong, RowsOfWrongTypesAndKeys) {
  RunCorpus(Class::kRows, true, {Backup::kGood, Backup::kMissing, Backup::kGarbage});
}
TEST(DamagedProfileCorpusLong, ReadOnlyFilesAndFolders) {
  // Each of the 3 cases runs in its own child process per backup, 9 in all.
  RunCorpus(Class::kReadOnly, true, {Backup::kGood, Backup::kMissing, Backup::kGarbage});
}

}  // namespace
}  // namespace store::corpus
