#include "settings/profile_file.h"

#include <gtest/gtest.h>

namespace vantrel {
namespace {

// What a hand-edited file may look like, and what a lookup of All/AlarmMessage then finds.
TEST(ProfileFile, ReadsHandEditedFilesByTheProfileRules) {
  const struct {
    const char* text;
    std::optional<std::string> value;
  } cases[] = {
      {"[All]\r\nAlarmMessage=Hi\r\n", "Hi"},
      {"[All]\nAlarmMessage=Hi\n", "Hi"},                               // LF line ends
      {"[All]\nAlarmMessage=Hi", "Hi"},                                 // no line end at all
      {"[aLL]\r\nALARMmessage=Hi\r\n", "Hi"},                           // case of the names
      {"  [ All ]  \n \tAlarmMessage \t=  Hi there \t\n", "Hi there"},  // blanks around
      {"[All]\nAlarmMessage=\" padded \"\n", " padded "},               // quotes dropped
      {"[All]\nAlarmMessage=  \"\"\n", ""},
      {"[All]\nAlarmMessage=\"half\n", "\"half"},  // no matching pair
      {"[All]\nAlarmMessage=say \"hi\"\n", "say \"hi\""},
      {"[All]\nAlarmMessage=a=b\n", "a=b"},                    // first "=" splits
      {"[All]\nAlarmMessage=\n", ""},                          // present but empty
      {"[All]\n;AlarmMessage=No\nAlarmMessage=Yes\n", "Yes"},  // comments
      {"[All]\n  ; AlarmMessage=No\n", std::nullopt},
      {"[All]\nAlarmMessage=First\nalarmmessage=Second\n", "First"},  // first key wins
      {"[All]\nAlarmMessage=First\n[Custom]\n[ALL]\nAlarmMessage=Second\n", "First"},
      {"[All]\nTimerMax=1\n[All]\nAlarmMessage=Second\n", std::nullopt},  // first section
      {"AlarmMessage=Orphan\n[All]\n", std::nullopt},                     // outside any section
      {"[Custom]\nAlarmMessage=Elsewhere\n", std::nullopt},
      {"[All]\nAlarmMessage\n", std::nullopt},             // no "="
      {"[All\nAlarmMessage=Broken\n", std::nullopt},       // no section opened
      {"\xEF\xBB\xBF[All]\r\nAlarmMessage=Hi\r\n", "Hi"},  // an editor's byte-order mark
      {"[All]\r\n\xEF\xBB\xBF"
       "AlarmMessage=Hi\r\n",
       std::nullopt},  // only at the start
      {"", std::nullopt},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(ProfileFile::Parse(c.text).Get("All", "AlarmMessage"), c.value) << c.text;
  }
}

TEST(ProfileFile, KeepsSectionsApart) {
  const ProfileFile p = ProfileFile::Parse("[All]\nKey=a\n[Custom]\nKey=b\n[ custom ]\nKey=c\n");
  EXPECT_EQ(p.Get("all", "key"), "a");
  EXPECT_EQ(p.Get("CUSTOM", "Key"), "b");
  EXPECT_EQ(p.Get("Other", "Key"), std::nullopt);
}

TEST(ProfileWriter, WritesSectionsAndKeysInOrderWithCrLf) {
  ProfileWriter w;
  w.Section("All");
  w.Value("TimerMax", " 60");
  w.Value("CFN", "");
  w.Section("Custom");
  w.Value("CustomColor00", "-1");
  EXPECT_EQ(w.Text(), "[All]\r\nTimerMax= 60\r\nCFN=\r\n[Custom]\r\nCustomColor00=-1\r\n");
}

}  // namespace
}  // namespace vantrel
