#include "platform/qt/command_line.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QGuiApplication>

#include <optional>
#include <string>
#include <vector>

#include "platform/qt/program_identity.h"

namespace vantrel {
namespace {

constexpr ProgramIdentity kIdentity{"Vantrel", "1.0", "vantrel"};

std::optional<std::string> Answer(std::vector<const char*> args) {
  args.insert(args.begin(), "vantrel");
  return AnswerCommandLine(static_cast<int>(args.size()), args.data(), kIdentity);
}

TEST(CommandLine, HelpAndVersionAnswerAnywhereFirstOneWins) {
  EXPECT_EQ(Answer({"--version"}), "Vantrel 1.0\n");
  EXPECT_EQ(Answer({"stray", "--version", "--help"}), "Vantrel 1.0\n");
  const std::optional<std::string> help = Answer({"-x", "--help", "--version"});
  ASSERT_TRUE(help.has_value());
  EXPECT_EQ(help->rfind("Usage: vantrel [--help | --version]\n", 0), 0u) << *help;
}

TEST(CommandLine, AnyOtherArgumentStartsTheProgram) {
  struct Case {
    std::vector<const char*> args;
  };
  for (const Case& c : {Case{{}}, Case{{"-help"}}, Case{{"--Version"}}, Case{{"--help=1"}},
                        Case{{"-platform", "xcb"}}, Case{{"help", "version", "-v", "-h"}}}) {
    EXPECT_EQ(Answer(c.args), std::nullopt) << (c.args.empty() ? "(none)" : c.args.front());
  }
}

TEST(CommandLine, IdentityIsAnnouncedToQt) {
  AnnounceIdentity(kIdentity);
  EXPECT_EQ(QCoreApplication::applicationName(), "Vantrel");
  EXPECT_EQ(QCoreApplication::applicationVersion(), "1.0");
  EXPECT_EQ(QGuiApplication::desktopFileName(), "vantrel");
}

}  // namespace
}  // namespace vantrel
