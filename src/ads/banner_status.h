#pragma once

// Requested state of a banner slot. Both slots start as Showing.
enum class BannerStatus { Showing = 0, Hiding = 1 };
