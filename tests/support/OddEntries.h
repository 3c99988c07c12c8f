// OddEntries: things other than a regular file put where the game keeps one of its files (a folder,
// a named pipe, a link to an endless device, an empty file), for tests of what the game does with
// a damaged or tampered data folder.
#pragma once

#include <string>

namespace testing_support {

enum class OddEntry {
  Folder,         // a folder with a file in it, so it cannot simply be replaced
  NamedPipe,      // opening it waits for a writer; reading it waits for data
  EndlessDevice,  // a link to /dev/zero: reading never ends
  Empty,          // a regular file of zero bytes
};

inline constexpr OddEntry kOddEntries[] = {OddEntry::Folder, OddEntry::NamedPipe, OddEntry::EndlessDevice,
                                           OddEntry::Empty};

// Puts `entry` at `path` (creating its folder); false when it could not be made.
bool MakeOddEntry(const std::string& path, OddEntry entry);
// "a folder", "a named pipe", "a device", "empty": how the game's messages name it.
std::string OddEntryName(OddEntry entry);

}  // namespace testing_support
