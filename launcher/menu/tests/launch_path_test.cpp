/*
 * Pins down how launch_compose_paths turns the launcher's own path and an episode row into a
 * working directory and a program path, and checks that the episode tables agree with each other.
 * Parameterised cases cover the separators; plain tests cover the buffer limits and unusable rows.
 * The last test reads executables, texts and previews by the same index, so a row shifted in one
 * table alone fails there.
 */
#include "launch_path.h"

#include <gtest/gtest.h>

#include <string>

#include "episode_table.h"

namespace {

// The first two fields are the input, the last two the expected output. The row keeps its own '/',
// but folder and program are always joined with '\'.
struct PathCase {
  const char* program_path;
  const char* row;
  const char* working_dir;
  const char* app_path;
};

class LaunchPathTest : public ::testing::TestWithParam<PathCase> {};

TEST_P(LaunchPathTest, ComposesFolderAndProgram) {
  const PathCase& c = GetParam();
  char dir[LAUNCH_WORKING_DIR_SIZE];
  char app[LAUNCH_APP_PATH_SIZE];
  ASSERT_EQ(1, launch_compose_paths(c.program_path, c.row, dir, sizeof dir, app, sizeof app));
  EXPECT_STREQ(c.working_dir, dir);
  EXPECT_STREQ(c.app_path, app);
}

INSTANTIATE_TEST_SUITE_P(
    Separators, LaunchPathTest,
    ::testing::Values(
        PathCase{"C:\\games\\launcher.exe", "episodes/ep3/Tarnby.exe", "C:\\games\\episodes/ep3",
                 "C:\\games\\episodes/ep3\\Tarnby.exe"},
        PathCase{"/opt/ostravel/Ostravel.exe", "episodes/ep16/Velloch.exe",
                 "/opt/ostravel/episodes/ep16", "/opt/ostravel/episodes/ep16\\Velloch.exe"},
        // Both separators: the last '\' wins even with a '/' after it.
        PathCase{"C:\\games\\sub/Ostravel.exe", "episodes/ep3/Tarnby.exe",
                 "C:\\games\\episodes/ep3", "C:\\games\\episodes/ep3\\Tarnby.exe"},
        // No separator: started from the current directory.
        PathCase{"Ostravel.exe", "episodes/ep3/Tarnby.exe", "episodes/ep3",
                 "episodes/ep3\\Tarnby.exe"},
        PathCase{"", "episodes/ep3/Tarnby.exe", "episodes/ep3", "episodes/ep3\\Tarnby.exe"},
        PathCase{nullptr, "episodes/ep3/Tarnby.exe", "episodes/ep3", "episodes/ep3\\Tarnby.exe"},
        // The nested row runs in its nested folder.
        PathCase{"D:\\Ostravel.exe", "episodes/ep15/game/Ep15.exe", "D:\\episodes/ep15/game",
                 "D:\\episodes/ep15/game\\Ep15.exe"}));

TEST(LaunchPath, RefusesWhatDoesNotFitWithoutWritingPastTheBuffers) {
  const std::string row = "episodes/ep3/Tarnby.exe";  // folder 12, file 10 characters
  // A prefix that leaves the working directory exactly full (263 + terminator) but the
  // program path too long.
  std::string prefix(LAUNCH_WORKING_DIR_SIZE - 1 - 12 - 1, 'a');
  // With the separator the prefix has 251 characters; the 12 of the folder make 263. The program
  // path would need 263 + 1 + 10 = 274, above its limit of 255.
  prefix += '\\';
  char dir[LAUNCH_WORKING_DIR_SIZE + 8];
  char app[LAUNCH_APP_PATH_SIZE + 8];
  // The 8 spare bytes lie beyond the sizes passed in, so an 'x' still standing at the first of
  // them shows that the terminator did not spill over.
  memset(dir, 'x', sizeof dir);
  memset(app, 'x', sizeof app);
  EXPECT_EQ(0, launch_compose_paths(prefix.c_str(), row.c_str(), dir, LAUNCH_WORKING_DIR_SIZE, app,
                                    LAUNCH_APP_PATH_SIZE));
  // The directory alone would have fitted, yet a refusal must leave both outputs empty.
  EXPECT_STREQ("", dir);
  EXPECT_STREQ("", app);
  EXPECT_EQ('x', dir[LAUNCH_WORKING_DIR_SIZE]);
  EXPECT_EQ('x', app[LAUNCH_APP_PATH_SIZE]);

  // The longest program path that still fits: 255 characters.
  std::string fits(LAUNCH_APP_PATH_SIZE - 1 - (12 + 1 + 10) - 1, 'b');
  // 231 'b' and the separator make 232, plus 23 for the row's part gives 255. The directory needs
  // only 244, so the program path alone decides.
  fits += '\\';
  EXPECT_EQ(1, launch_compose_paths(fits.c_str(), row.c_str(), dir, LAUNCH_WORKING_DIR_SIZE, app,
                                    LAUNCH_APP_PATH_SIZE));
  EXPECT_EQ(size_t(LAUNCH_APP_PATH_SIZE - 1), strlen(app));
  // One more character makes 256, which leaves no room for the terminator.
  fits.insert(0, "b");
  EXPECT_EQ(0, launch_compose_paths(fits.c_str(), row.c_str(), dir, LAUNCH_WORKING_DIR_SIZE, app,
                                    LAUNCH_APP_PATH_SIZE));
}

TEST(LaunchPath, RefusesRowWithoutFolder) {
  char dir[LAUNCH_WORKING_DIR_SIZE];
  char app[LAUNCH_APP_PATH_SIZE];
  // A missing folder is an error only in the row; a program path without one is accepted, as the
  // cases above show.
  EXPECT_EQ(0, launch_compose_paths("C:\\x.exe", "Tarnby.exe", dir, sizeof dir, app, sizeof app));
  EXPECT_EQ(0, launch_compose_paths("C:\\x.exe", nullptr, dir, sizeof dir, app, sizeof app));
}

TEST(EpisodeTable, RowsFollowTheFolderScheme) {
  // "20b" sits at index 20, so the index is the number minus one up to episode 20 and equals the
  // number from 21 on. A larger EPISODE_COUNT needs more labels here, or the loop would read null
  // entries.
  const char* labels[EPISODE_COUNT] = {"1",  "2",  "3",   "4",  "5",  "6",  "7",  "8",  "9",
                                       "10", "11", "12",  "13", "14", "15", "16", "17", "18",
                                       "19", "20", "20b", "21", "22", "23", "24", "25"};
  for (int i = 0; i < EPISODE_COUNT; ++i) {
    const std::string folder = std::string("episodes/ep") + labels[i] + "/";
    const std::string row = episode_executables[i];
    // Position 0 means the row starts with the folder; its closing '/' keeps "ep2" from matching
    // "ep20".
    EXPECT_EQ(0u, row.find(folder)) << row;
    EXPECT_GT(row.size(), folder.size()) << row;
    std::string label = labels[i];
    // Only "20b" changes: its text must say "EPISODE 20B", while folder and preview keep the small
    // letter.
    for (char& ch : label) ch = (char)toupper((unsigned char)ch);
    EXPECT_EQ(0u, std::string(episode_texts[i]).find("EPISODE " + label + "\n")) << i;
    EXPECT_EQ(std::string("/data/ep") + labels[i] + ".png", episode_preview_paths[i]);
  }
  // The loop checks just the folders, so these rows pin the program names too.
  EXPECT_STREQ("episodes/ep3/Tarnby.exe", episode_executables[2]);
  EXPECT_STREQ("episodes/ep16/Velloch.exe", episode_executables[15]);
  // ep15's program lies one folder deeper than its episode folder.
  EXPECT_NE(nullptr, strchr(episode_executables[14] + strlen("episodes/ep15/"), '/'));
}

}  // namespace
