/*
 * Checks that the version line is built from the program's identity, that printing it reports a
 * failed write through the exit code, and that Qt is told the same identity.
 */
#include "platform/qt/command_line.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QGuiApplication>

#include "platform/qt/program_identity.h"

namespace vantrel {
namespace {

constexpr ProgramIdentity kIdentity{"Vantrel", "1.0", "vantrel"};

TEST(CommandLine, VersionLineAndAFailedPrintGivesExitCodeOne) {
  EXPECT_EQ(VersionText(kIdentity), "Vantrel 1.0\n");
  // Writes to /dev/full fail for lack of space, but a buffered stream notices only when flushed,
  // so success cannot be judged from the print call alone.
  std::FILE* full = std::fopen("/dev/full", "w");
  ASSERT_NE(full, nullptr);
  EXPECT_EQ(PrintAndExitCode(full, "Vantrel 1.0\n"), 1);
  std::fclose(full);
  std::FILE* null = std::fopen("/dev/null", "w");
  ASSERT_NE(null, nullptr);
  EXPECT_EQ(PrintAndExitCode(null, "Vantrel 1.0\n"), 0);
  std::fclose(null);
}

TEST(CommandLine, IdentityIsAnnouncedToQt) {
  AnnounceIdentity(kIdentity);
  EXPECT_EQ(QCoreApplication::applicationName(), "Vantrel");
  EXPECT_EQ(QCoreApplication::applicationVersion(), "1.0");
  EXPECT_EQ(QGuiApplication::desktopFileName(), "vantrel");
}

}  // namespace
}  // namespace vantrel
