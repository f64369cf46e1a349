// The platform pieces the store and the lists stand on: text lines, files,
// the program folder, the machine identifier and code page 1250 casing.
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>

#include "platform/cp1250_case.h"
#include "platform/cp_text.h"
#include "platform/file_system.h"
#include "platform/machine_id.h"
#include "platform/process.h"
#include "platform/program_folder.h"
#include "platform/text_file.h"
#include "platform/utf8_edge.h"
#include "tests/support/pelmo_home.h"
#include "tests/support/unprivileged.h"

namespace pelmo {
namespace {

using testing::PelmoHome;
using testing::PermissionsOf;

TEST(SplitLines, AcceptsEveryLineEndAndNoFinalOne) {
  const std::pair<std::string, Lines> cases[] = {
      {"", {}},
      {"a", {"a"}},
      {"a\r\n", {"a"}},
      {"a\r\nb", {"a", "b"}},
      {"a\rb\nc\r\nd", {"a", "b", "c", "d"}},
      {"\r\n", {""}},
      {"\n\n", {"", ""}},
      {"a\r\r\nb", {"a", "", "b"}},
      {"a\n\rb", {"a", "", "b"}},
      {std::string("\0x\xFF\r\n", 5), {std::string("\0x\xFF", 3)}},
  };
  for (const auto& [text, lines] : cases) {
    EXPECT_EQ(SplitLines(text), lines) << ::testing::PrintToString(text);
  }
  EXPECT_EQ(JoinLines({"a", "", "b"}), "a\r\n\r\nb\r\n");
}

TEST(FileSystem, TellsFilesFromFoldersAndGivesSizes) {
  PelmoHome home;
  const std::string folder = home.Folder();
  home.Write("soubor.txt", "12345");
  EXPECT_TRUE(FileExists(folder + "soubor.txt"));
  EXPECT_FALSE(DirectoryExists(folder + "soubor.txt"));
  EXPECT_TRUE(DirectoryExists(folder));
  EXPECT_FALSE(FileExists(folder));
  EXPECT_EQ(FileSize(folder + "soubor.txt"), 5u);
  EXPECT_EQ(FileSize(folder + "chybí"), std::nullopt);
  EXPECT_EQ(FileSize(folder), std::nullopt);
  EXPECT_FALSE(FileExists(""));
}

TEST(FileSystem, CzechNamesBecomeUtf8OnDisk) {
  PelmoHome home;
  ASSERT_TRUE(ReplaceFile(home.Folder() + "příliš žluťoučký.dta"_cp, "kůň"_cp));
  EXPECT_EQ(testing::BytesOf(home.path() / "příliš žluťoučký.dta"), "kůň"_cp);
}

TEST(FileSystem, ForceDirectoriesMakesOwnerOnlyParents) {
  PelmoHome home;
  EXPECT_TRUE(ForceDirectories(home.Folder() + "a/b/c"));
  EXPECT_TRUE(ForceDirectories(home.Folder() + "a/b/c"));  // already there
  EXPECT_EQ(PermissionsOf(home.path() / "a"), 0700);
  EXPECT_EQ(PermissionsOf(home.path() / "a/b/c"), 0700);
  home.Write("soubor", "x");
  EXPECT_FALSE(ForceDirectories(home.Folder() + "soubor"));
  EXPECT_FALSE(ForceDirectories(home.Folder() + "soubor/pod"));
}

TEST(FileSystem, ReadTellsMissingFromUnreadable) {
  PelmoHome home;
  EXPECT_EQ(ReadWholeFile(home.Folder() + "chybí"), std::string());
  EXPECT_EQ(ReadWholeFile(home.Folder() + "chybí/pod"), std::string());
  EXPECT_EQ(ReadWholeFile(home.Folder()), std::nullopt);
  home.Write("soubor", std::string("\0\r\n", 3));
  EXPECT_EQ(ReadWholeFile(home.Folder() + "soubor"), std::string("\0\r\n", 3));
  EXPECT_EQ(LoadLines(home.Folder()), std::nullopt);
  EXPECT_EQ(LoadLinesOrEmpty(home.Folder()), Lines{});
}

TEST(FileSystem, ReplaceFileSwapsInAnOwnerOnlyFileAndLeavesNothingElse) {
  PelmoHome home;
  home.Write("list.dta", "old");
  std::filesystem::permissions(home.path() / "list.dta", std::filesystem::perms::all);
  ASSERT_TRUE(SaveLines(home.Folder() + "list.dta", {"nový"_cp}));
  EXPECT_EQ(testing::BytesOf(home.path() / "list.dta"), "nový\r\n"_cp);
  EXPECT_EQ(PermissionsOf(home.path() / "list.dta"), 0600);
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator(home.path()), {}), 1);
}

TEST(FileSystem, ReplaceFileLeavesAReadOnlyFileAlone) {
  PelmoHome home;
  home.Write("list.dta", "old");
  const auto file = home.path() / "list.dta";
  EXPECT_TRUE(testing::WithoutRootPrivileges(home.path(), [&] {
    ::chmod(file.c_str(), 0400);
    const bool replaced = ReplaceFile(home.Folder() + "list.dta", "new");
    ::chmod(file.c_str(), 0600);
    return !replaced && testing::BytesOf(file) == "old" &&
           std::distance(std::filesystem::directory_iterator(home.path()), {}) == 1;
  }));
}

// A list kept elsewhere and linked into the data folder must go on being
// the file that is updated.
TEST(FileSystem, ReplaceFileReplacesTheTargetOfALink) {
  PelmoHome home;
  const auto target = home.Write("jinde/seznam.dta", "old");
  std::filesystem::create_directory(home.path() / "data");
  std::filesystem::create_symlink("../jinde/seznam.dta", home.path() / "data/list.dta");
  ASSERT_TRUE(SaveLines(home.Folder() + "data/list.dta", {"nový"_cp}));
  EXPECT_TRUE(std::filesystem::is_symlink(home.path() / "data/list.dta"));
  EXPECT_EQ(testing::BytesOf(target), "nový\r\n"_cp);
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator(home.path() / "data"), {}), 1);
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator(home.path() / "jinde"), {}), 1);
}

// A folder that forbids new files cannot take the temporary file; a
// writable file in it is still written, in place.
TEST(FileSystem, ReplaceFileWritesInPlaceWhereTheFolderForbidsNewFiles) {
  PelmoHome home;
  home.Write("data/list.dta", "old");
  const auto folder = home.path() / "data";
  EXPECT_TRUE(testing::WithoutRootPrivileges(home.path(), [&] {
    ::chmod(folder.c_str(), 0500);
    const bool replaced = ReplaceFile(home.Folder() + "data/list.dta", "new");
    const bool created = ReplaceFile(home.Folder() + "data/other.dta", "x");
    ::chmod(folder.c_str(), 0700);
    return replaced && !created && testing::BytesOf(folder / "list.dta") == "new" &&
           std::distance(std::filesystem::directory_iterator(folder), {}) == 1;
  }));
}

TEST(FileSystem, ReplaceFileRefusesAFolderAndAMissingFolder) {
  PelmoHome home;
  std::filesystem::create_directory(home.path() / "slozka");
  EXPECT_FALSE(ReplaceFile(home.Folder() + "slozka", "x"));
  EXPECT_TRUE(std::filesystem::is_directory(home.path() / "slozka"));
  EXPECT_FALSE(ReplaceFile(home.Folder() + "chybí/soubor"_cp, "x"));
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator(home.path()), {}), 1);
}

TEST(ProgramFolder, PelmoHomeNamesTheFolderForSettingsAndData) {
  PelmoHome home;
  EXPECT_EQ(ProgramFolder(), home.Folder());
  EXPECT_EQ(SettingsHome(), home.Folder());
  EXPECT_EQ(DataHome(), home.Folder());
  EXPECT_EQ(DataDirectory(), home.Folder() + "dataPelmo");
}

TEST(ProgramFolder, RelativePelmoHomeIsMadeAbsolute) {
  testing::ScopedEnvironment relative("PELMO_HOME", "relativni");
  EXPECT_EQ(ProgramFolder(), (std::filesystem::current_path() / "relativni").string() + "/");
}

TEST(ProgramFolder, WithoutPelmoHomeTheProgramFilesFolderIsUsed) {
  testing::ScopedEnvironment unset("PELMO_HOME", "");
  const auto exe = std::filesystem::read_symlink("/proc/self/exe");
  EXPECT_EQ(ProgramFileName(), "settings_tests");
  EXPECT_EQ(ProgramFilePath(), exe.string());
  EXPECT_EQ(ProgramFolder(), exe.parent_path().string() + "/");
  EXPECT_EQ(SettingsHome(), ProgramFolder());  // the build folder is writable
}

// Installed where the user cannot write: the XDG folders, or their defaults under HOME.
TEST(ProgramFolder, UnwritableProgramFolderGivesWayToTheXdgFolders) {
  testing::TempDir user;
  testing::ScopedEnvironment unset("PELMO_HOME", "");
  testing::ScopedEnvironment home("HOME", user.path().string());
  EXPECT_TRUE(testing::WithoutRootPrivileges(user.path(), [&] {
    const std::string exeFolder = std::filesystem::read_symlink("/proc/self/exe").parent_path();
    if (ProgramFolder() != exeFolder + "/") return false;
    if (::access(exeFolder.c_str(), W_OK) == 0) return SettingsHome() == ProgramFolder();
    const std::string base = user.path().string();
    const bool defaults = SettingsHome() == base + "/.config/pelmo/" &&
                          DataDirectory() == base + "/.local/share/pelmo/dataPelmo";
    testing::ScopedEnvironment config("XDG_CONFIG_HOME", base + "/cfg");
    testing::ScopedEnvironment data("XDG_DATA_HOME", base + "/data");
    return defaults && SettingsHome() == base + "/cfg/pelmo/" && DataHome() == base + "/data/pelmo/";
  }));
}

// An installed copy serves every user of the machine: its folder keeps
// nobody's settings, even where it takes new files.
TEST(ProgramFolder, AFolderKeepsTheFilesBesideTheProgramUnlessAnInstallerMarkedIt) {
  PelmoHome home;
  const std::string folder = home.Folder();
  EXPECT_TRUE(KeepsFilesBesideItself(folder));
  EXPECT_TRUE(KeepsFilesBesideItself(folder.substr(0, folder.size() - 1)));
  EXPECT_FALSE(KeepsFilesBesideItself(folder + "chybí"_cp));
  EXPECT_FALSE(KeepsFilesBesideItself(""));
  home.Write(std::string("slozka/") + InstalledMark + "/x", "");  // a folder of that name marks nothing
  EXPECT_TRUE(KeepsFilesBesideItself(folder + "slozka"));
  home.Write(InstalledMark, "");
  EXPECT_FALSE(KeepsFilesBesideItself(folder));
  EXPECT_FALSE(KeepsFilesBesideItself(folder.substr(0, folder.size() - 1)));
}

TEST(ProgramFolder, HomeFolderComesFromHome) {
  testing::ScopedEnvironment home("HOME", "/home/jiří");
  EXPECT_EQ(HomeFolder(), "/home/jiří"_cp);
  testing::ScopedEnvironment foreign("HOME", "/home/\xE2\x84\xA6");  // Ω: not in code page 1250
  EXPECT_EQ(HomeFolder(), "");
}

TEST(MachineId, FoldsTheThirtyTwoDigitsIntoOneNumber) {
  EXPECT_EQ(FoldMachineId("000000010000000200000004000000f8\n"), 0x000000FFu);
  EXPECT_EQ(FoldMachineId("3d1219c7c4c5404aaa1f6d2a48adfda4"),
            0x3d1219c7u ^ 0xc4c5404au ^ 0xaa1f6d2au ^ 0x48adfda4u);
  EXPECT_EQ(FoldMachineId(""), std::nullopt);
  EXPECT_EQ(FoldMachineId("3d1219c7c4c5404aaa1f6d2a48adfda"), std::nullopt);
  EXPECT_EQ(FoldMachineId("3d1219c7c4c5404aaa1f6d2a48adfdaz"), std::nullopt);
}

TEST(MachineId, StaysTheSameBetweenCalls) {
  EXPECT_EQ(MachineSerialNumber(), MachineSerialNumber());
}

// Python's cp1250 codec and str.upper/str.lower as the reference: a byte maps
// to the other case when that is one character the code page has.
TEST(Cp1250Case, MatchesPythonsCaseMappingForEveryByte) {
  const char* script = R"(
import sys
def mapped(b, f):
    try:
        t = f(bytes([b]).decode('cp1250'))
        return t.encode('cp1250')[0] if len(t) == 1 else b
    except UnicodeError:
        return b
sys.stdout.write(' '.join('%d:%d' % (mapped(b, str.upper), mapped(b, str.lower)) for b in range(256)))
)";
  const ProcessResult python = RunProgram({"/usr/bin/python3", "-c", script});
  ASSERT_TRUE(python.started);
  ASSERT_EQ(python.exitCode, 0) << python.errors;
  std::string ours;
  for (int b = 0; b < 256; ++b) {
    if (b > 0) ours += ' ';
    ours += std::to_string(static_cast<unsigned char>(AnsiUpper(static_cast<char>(b)))) + ":" +
            std::to_string(static_cast<unsigned char>(AnsiLower(static_cast<char>(b))));
  }
  EXPECT_EQ(ours, python.output);
}

}  // namespace
}  // namespace pelmo
