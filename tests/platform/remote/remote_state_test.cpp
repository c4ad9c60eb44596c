/*
 * Checks how a server address given as text is split into origin, path prefix and cache folder
 * name, how a name becomes one URL segment, and how the sync state survives a trip through its
 * file. The address and segment tests are plain calls. The state tests each work in their own
 * TempDir, and an empty optional stands for input that was refused.
 */
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <fstream>

#include "platform/remote/server_url.h"
#include "platform/remote/sync_state.h"
#include "support/temp_dir.h"

namespace calc {
namespace {

using test::TempDir;

TEST(ServerUrl, KeepsOriginPrefixAndACacheFolderName) {
  struct Case {
    const char* text;
    const char* origin;
    const char* prefix;
    const char* cache_name;
  };
  for (const Case& c : {
           // The cache name joins host and port with a dash, and a port left out comes from the
           // scheme: 80 for http, 443 for https. The prefix loses its closing slash, so
           // "/calculia/" gives "/calculia" and a lone "/" gives nothing.
           Case{"http://127.0.0.1:8080", "http://127.0.0.1:8080", "", "127.0.0.1-8080"},
           Case{"http://school.example/", "http://school.example", "", "school.example-80"},
           Case{"https://school.example/calculia/", "https://school.example", "/calculia",
                "school.example-443"},
       }) {
    const std::optional<ServerUrl> url = parseServerUrl(c.text);
    ASSERT_TRUE(url) << c.text;
    EXPECT_EQ(url->origin, c.origin);
    EXPECT_EQ(url->prefix, c.prefix);
    EXPECT_EQ(url->cache_name, c.cache_name);
  }
}

TEST(ServerUrl, RefusesWhatIsNoServersAddress) {
  for (const char* text : {"", "school.example", "ftp://school.example", "http://", "http://:80",
                           "http://a/b/../../c?x", "http://h:99999", "http://h:8a", "http://user@h",
                           "http://h/a b", "file:///etc"}) {
    EXPECT_FALSE(parseServerUrl(text)) << text;
  }
}

TEST(ServerUrl, SegmentsKeepNoFolderSigns) {
  EXPECT_EQ(urlSegment("3B"), "3B");
  // The slash becomes %2F, so the text stays one segment; the dots pass unchanged.
  EXPECT_EQ(urlSegment("../x y"), "..%2Fx%20y");
  // Escapes go byte by byte: the last letter is two bytes in UTF-8 and so gives two escapes.
  EXPECT_EQ(urlSegment("Zoë"), "Zo%C3%AB");
}

TEST(SyncState, ComesBackAsWrittenAndOnlyItsOwnerMayReadIt) {
  TempDir dir;
  // The folder "pupil" is not made here, so writeSyncState has to create it.
  const std::filesystem::path file = dir.path() / "pupil" / kSyncStateFile;
  SyncState state;
  state.device = newDeviceId();
  state.token = "secret-token";
  state.class_name = "3B";
  state.class_code = "K7M2QX";
  state.pupil_name = "ANN";
  state.pupil_id = 12;
  state.file("disk1", "ALL100.DAT").version = 7;
  state.file("disk2", "Ann Lee").unsent = true;
  ASSERT_TRUE(writeSyncState(file, state));
  struct stat info {};
  ASSERT_EQ(::stat(file.c_str(), &info), 0);
  EXPECT_EQ(info.st_mode & 0777, 0600);
  const std::optional<SyncState> back = readSyncState(file);
  ASSERT_TRUE(back);
  EXPECT_EQ(back->device, state.device);
  EXPECT_EQ(back->token, "secret-token");
  EXPECT_EQ(back->class_code, "K7M2QX");
  EXPECT_EQ(back->pupil_id, 12);
  // The map key is the disk, a slash and the name in lower case, while the entry's name field
  // keeps its capitals.
  EXPECT_EQ(back->files.at("disk1/all100.dat").version, 7);
  EXPECT_EQ(back->files.at("disk1/all100.dat").name, "ALL100.DAT");
  EXPECT_TRUE(back->files.at("disk2/ann lee").unsent);
  // Written again over itself, and nothing of our own left beside it.
  ASSERT_TRUE(writeSyncState(file, *back));
  // A temporary file left behind by either write would make this count 2.
  int entries = 0;
  for ([[maybe_unused]] const auto& entry :
       std::filesystem::directory_iterator(file.parent_path())) {
    ++entries;
  }
  EXPECT_EQ(entries, 1);
}

TEST(SyncState, ADamagedMissingOrLinkedFileIsNone) {
  TempDir dir;
  EXPECT_FALSE(readSyncState(dir.path() / "missing"));
  SyncState elsewhere;
  elsewhere.device = "planted";
  ASSERT_TRUE(writeSyncState(dir.path() / "elsewhere", elsewhere));
  // The link's target is a state just written successfully, so the refusal below comes from the
  // link itself.
  std::filesystem::create_symlink(dir.path() / "elsewhere", dir.path() / "link");
  EXPECT_FALSE(readSyncState(dir.path() / "link"));
  // The last two are well-formed JSON, but one has a number for the device and the other has no
  // device.
  for (const char* bytes : {"", "{", "[1,2]", "{\"device\": 5}", "{\"files\": []}"}) {
    std::ofstream(dir.path() / "state", std::ios::binary) << bytes;
    EXPECT_FALSE(readSyncState(dir.path() / "state")) << bytes;
  }
  // Once the device is a text, other bad values cost only themselves: the pupil number falls back
  // to 0 and each malformed file entry is dropped.
  std::ofstream(dir.path() / "state", std::ios::binary)
      << R"({"device": "d", "pupil_id": "x", "files": [5, {"disk": 1}, {"disk": "disk1"}]})";
  const std::optional<SyncState> partial = readSyncState(dir.path() / "state");
  ASSERT_TRUE(partial);
  EXPECT_EQ(partial->pupil_id, 0);
  EXPECT_TRUE(partial->files.empty());
}

}  // namespace
}  // namespace calc
