#include "lists/group_list.h"

#include <gtest/gtest.h>

#include "lists/list_files.h"
#include "platform/cp_text.h"
#include "tests/support/pelmo_home.h"

namespace pelmo {
namespace {

TEST(GroupList, LinesNameGroupsAndSeparatorsWithTheirPositions) {
  const Lines lines = {"; skupiny"_cp,    "[firma.txt]Firma s.r.o.", "[~]",  "[jen.txt]",
                       "[bez konce",      "obyčejný text"_cp,        "[~]x", "[]",
                       " [odsazeno.txt]x"};
  const auto groups = GroupsInLines(lines);
  ASSERT_EQ(groups.size(), 5u);
  const std::tuple<bool, std::string, std::string, int> expected[] = {
      {false, "Firma s.r.o.", "firma.txt", 2},
      {true, "", "", 3},
      {false, "jen.txt", "jen.txt", 4},
      {false, "x", "~", 7},
      {false, "", "", 8},
  };
  for (std::size_t i = 0; i < groups.size(); ++i) {
    const auto& [separator, label, file, number] = expected[i];
    EXPECT_EQ(groups[i].separator, separator) << i;
    EXPECT_EQ(groups[i].label, label) << i;
    EXPECT_EQ(groups[i].fileName, file) << i;
    EXPECT_EQ(groups[i].number, number) << i;
  }
}

TEST(GroupList, MenuEntriesCountMemberLinesOrShowTheGroupDisabled) {
  testing::PelmoHome home;
  home.Write("dataPelmo/group.dta", "[firma.txt]Firma\r[~]\n[chybí.txt]\r\n[slozka]Složka"_cp);
  home.Write("dataPelmo/firma.txt", "a@x\rb@x\r\nc@x");
  std::filesystem::create_directories(home.path() / "dataPelmo/slozka");
  std::vector<std::string> entries;
  for (const auto& group : LoadGroups()) entries.push_back(GroupMenuEntry(group));
  EXPECT_EQ(entries,
            (std::vector<std::string>{"Firma   (3)‡1<firma.txt>"_cp, "~",
                                      "chybí.txt‡-3<chybí.txt>"_cp, "Složka‡-4<slozka>"_cp}));
}

TEST(GroupList, MembersAreAddressesWithAtAndSenderLinesInAnyCase) {
  const Lines lines = {
      "Jana <jana@example.cz>; účetní"_cp,
      "bez zavináče"_cp,
      "poznámka; s@ v komentáři"_cp,
      "[SMTPemail]odesilatel@firma.cz",
      "x]ignored[smtpname]Firma s.r.o.",
      "[SMTPEMAIL]bez zavinace",
      "[SMTPNAME]",
      " petr@example.cz ;",
      "",
  };
  const GroupMembers members = GroupMembersInLines(lines);
  EXPECT_EQ(members.addresses,
            (std::vector<std::string>{"Jana <jana@example.cz>", " petr@example.cz "}));
  EXPECT_EQ(members.senderAddress, "odesilatel@firma.cz");
  EXPECT_EQ(members.senderName, "ignored[smtpname]Firma s.r.o.");
}

TEST(GroupList, SenderLinesHoldEitherMarkInAnyCaseAnywhere) {
  const std::pair<std::string, bool> cases[] = {
      {"[SMTPEMAIL]a@b", true},   {"[smtpName]Firma", true},  {"x;[SmtpEmail]", true},
      {"[SMTPEMAIL", false},      {"SMTPNAME]", false},       {"jana@example.cz;Jana", false},
      {"[SMTPEMAIL ]a@b", false}, {"", false},
  };
  for (const auto& [entry, sender] : cases) EXPECT_EQ(IsSenderLine(entry), sender) << entry;
}

TEST(GroupList, AnEntrysAddressIsTheTextBeforeItsFirstSemicolon) {
  const std::pair<std::string, std::string> cases[] = {
      {"jana@example.cz;Jana;účetní"_cp, "jana@example.cz"},
      {" petr@example.cz ;", " petr@example.cz "},
      {"bez středníku"_cp, "bez středníku"_cp},
      {";x@y", ""},
  };
  for (const auto& [entry, address] : cases) EXPECT_EQ(AddressOfEntry(entry), address) << entry;
}

}  // namespace
}  // namespace pelmo
