// The command line and a second start's message: what is accepted, what is refused, and what
// the running timer does with it.
#include "app/command_request.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <variant>
#include <vector>

#include "app/remote_commands.h"
#include "model/app_context.h"
#include "model/command_ids.h"
#include "platform/fake/fake_catalog.h"
#include "platform/messages.h"
#include "tests/unit/app_fixture.h"
#include "timer/alarm_actions.h"
#include "timer/timer_engine.h"

namespace vantrel {
namespace {

using Args = std::vector<std::string>;
constexpr RequestKind D = RequestKind::Duration;

// Each row is parsed twice: as the command line, then through the arguments it would forward. Both
// must give the same requests, or a second start would act differently from a first.
TEST(CommandRequest, AcceptedCommandLines) {
  const struct {
    Args args;
    // Each request holds its text as typed and its length in seconds. A bare 5 is minutes, so 300;
    // 75:00 is minutes and seconds, so 4500; 1:02:03 is 3600 + 120 + 3 = 3723. An --at request has
    // 0, since its length depends on the clock when it is run.
    std::vector<Request> requests;
    std::string settingsName;
  } cases[] = {
      {{}, {}, ""},
      {{"90s"}, {{D, "90s", 90}}, ""},
      {{"25m"}, {{D, "25m", 1500}}, ""},
      {{"1h"}, {{D, "1h", 3600}}, ""},
      {{"1h30m"}, {{D, "1h30m", 5400}}, ""},
      {{"1h30m15s"}, {{D, "1h30m15s", 5415}}, ""},
      {{"1m30s"}, {{D, "1m30s", 90}}, ""},
      {{"2:30"}, {{D, "2:30", 150}}, ""},
      {{"75:00"}, {{D, "75:00", 4500}}, ""},
      {{"1:02:03"}, {{D, "1:02:03", 3723}}, ""},
      {{"5"}, {{D, "5", 300}}, ""},
      {{"100h"}, {{D, "100h", 360000}}, ""},
      {{"--at", "7:05"}, {{RequestKind::At, "7:05", 0}}, ""},
      {{"--at", "23:59:59"}, {{RequestKind::At, "23:59:59", 0}}, ""},
      {{"--preset", "10", "--reset", "--start"},
       {{RequestKind::Preset, "10", 600}, {RequestKind::Reset, "", 0}, {RequestKind::Start, "", 0}},
       ""},
      {{"--pause", "--stop-alarm"},
       {{RequestKind::Pause, "", 0}, {RequestKind::StopAlarm, "", 0}},
       ""},
      {{"5m", "--settings", "tea"}, {{D, "5m", 300}}, "tea"},
      {{"--settings", "talk.v2_b-1"}, {}, "talk.v2_b-1"},
      {{"--settings", "console"}, {}, "console"},
  };
  for (const auto& c : cases) {
    // front() on an empty vector is undefined, and the first row has no arguments.
    const std::string shown = c.args.empty() ? "(none)" : c.args.front();
    const ParsedStart parsed = ParseCommandLine(c.args);
    // The text after << is evaluated only when the check fails, so std::get is not asked for an
    // error that is not there. The ASSERT also leaves the test before the next std::get could
    // throw.
    ASSERT_TRUE(std::holds_alternative<StartRequest>(parsed))
        << shown << ": " << std::get<RequestError>(parsed).message;
    const StartRequest& start = std::get<StartRequest>(parsed);
    EXPECT_EQ(start.requests, c.requests) << shown;
    EXPECT_EQ(start.settingsName, c.settingsName) << shown;
    EXPECT_FALSE(start.help || start.version) << shown;
    // What is forwarded parses to the same requests in the running timer.
    const auto again = ParseForwarded(start.forwarded);
    // ParseForwarded refuses --settings, so this also shows that the forwarded arguments leave
    // that option and its name out.
    ASSERT_TRUE(std::holds_alternative<std::vector<Request>>(again)) << shown;
    EXPECT_EQ(std::get<std::vector<Request>>(again), c.requests) << shown;
  }
}

// Units must come from large to small and once each, so 30m1h and 1h1h fail, and 1h30 lacks its
// last unit. After a colon two digits below 60 are needed: 2:5 and 2:60 fail. 100h is the longest
// length accepted above and 101h is refused, as is a number too large for any integer type, which
// must not wrap round into a valid one.
TEST(CommandRequest, RefusedArgumentsAreNamedWithTheForms) {
  const struct {
    Args args;
    // The argument to blame. A value that is wrong is named itself, as 24:00 after --at; where the
    // value is missing, the option is named. Settings names become file names, so path separators,
    // a leading dot or dash, 65 characters and the Windows device names are refused. The latter
    // count with an extension too (com1.tea), while console merely begins like one and is
    // accepted.
    std::string named;
  } cases[] = {
      {{"--frobnicate"}, "--frobnicate"},
      {{"5m", "-x"}, "-x"},
      {{"-platform", "xcb"}, "-platform"},
      {{"--Start"}, "--Start"},
      {{"--help=1"}, "--help=1"},
      {{"abc"}, "abc"},
      {{"5x"}, "5x"},
      {{"1h30"}, "1h30"},
      {{"30m1h"}, "30m1h"},
      {{"1h1h"}, "1h1h"},
      {{"m"}, "m"},
      {{"0"}, "0"},
      {{"0s"}, "0s"},
      {{"2:5"}, "2:5"},
      {{"2:60"}, "2:60"},
      {{"1:2:3:4"}, "1:2:3:4"},
      {{":30"}, ":30"},
      {{"1.5"}, "1.5"},
      {{"101h"}, "101h"},
      {{"99999999999999999999"}, "99999999999999999999"},
      {{""}, ""},
      {{"5 m"}, "5 m"},
      {{"--at"}, "--at"},
      {{"--at", "24:00"}, "24:00"},
      {{"--at", "7"}, "7"},
      {{"--at", "7:5"}, "7:5"},
      {{"--preset", "2"}, "2"},
      {{"--preset"}, "--preset"},
      {{"--settings"}, "--settings"},
      {{"--settings", "../x"}, "../x"},
      {{"--settings", "a/b"}, "a/b"},
      {{"--settings", ".hidden"}, ".hidden"},
      {{"--settings", "-x"}, "-x"},
      {{"--settings", "NUL"}, "NUL"},
      {{"--settings", "com1.tea"}, "com1.tea"},
      {{"--settings", std::string(65, 'a')}, std::string(65, 'a')},
      {{"--settings", "a", "--settings", "b"}, "--settings"},
  };
  for (const auto& c : cases) {
    const ParsedStart parsed = ParseCommandLine(c.args);
    ASSERT_TRUE(std::holds_alternative<RequestError>(parsed)) << c.named;
    const RequestError& error = std::get<RequestError>(parsed);
    EXPECT_EQ(error.argument, c.named);
    // The argument stands in quotes, so that even an empty one can be seen in the message.
    EXPECT_NE(error.message.find("'" + c.named + "'"), std::string::npos) << error.message;
    EXPECT_NE(error.message.find("--preset 1|5|10"), std::string::npos) << error.message;
    // The whole refusal, the list of forms included, has to stay on one line.
    EXPECT_EQ(error.message.find('\n'), std::string::npos) << error.message;
  }
}

// Help or version is honoured even after an argument that would be refused alone, as in --bad
// --help. When both are given, the flag of the first one must be set. std::get throws and fails
// the test should the parser return an error instead.
TEST(CommandRequest, HelpAndVersionWinAndTheHelpListsEveryForm) {
  for (const Args& args : {Args{"-h"}, Args{"--bad", "--help"}, Args{"--help", "-V"}}) {
    const StartRequest start = std::get<StartRequest>(ParseCommandLine(args));
    EXPECT_TRUE(start.help) << args.front();
  }
  for (const Args& args : {Args{"-V"}, Args{"--version", "--help"}, Args{"abc", "-V"}}) {
    const StartRequest start = std::get<StartRequest>(ParseCommandLine(args));
    EXPECT_TRUE(start.version) << args.front();
  }
  const std::string help = CommandLineHelp();
  // A new option belongs in this list as well as in the full text of the next test; here a missing
  // form is named by itself.
  for (const char* form : {"DURATION", "90s", "1h30m15s", "2:30", "1:02:03", "--at HH:MM",
                           "--start", "--pause", "--reset", "--stop-alarm", "--preset 1|5|10",
                           "--settings NAME", "-h, --help", "-V, --version"}) {
    EXPECT_NE(help.find(form), std::string::npos) << form;
  }
}

// The English help as it has always read: its paragraphs are wrapped by the code now.
TEST(CommandRequest, TheEnglishHelpKeepsItsLines) {
  // Compares every byte, line breaks and indents included, so a change to the wrapping or to a
  // text shows here. Without a catalog the help is in English.
  EXPECT_EQ(
      CommandLineHelp(),
      "Usage: vantrel [--settings NAME] [DURATION | --at HH:MM | --start | --pause | --reset |\n"
      "               --stop-alarm | --preset 1|5|10]...\n"
      "       vantrel --help | --version\n"
      "\n"
      "Vantrel is a countdown and count-up timer in a small window of its own; everything is\n"
      "set through its right-click menu and its keys. Started while it runs already (with the\n"
      "same settings), it hands its arguments to the running timer and ends; without\n"
      "arguments it brings that timer's window up. The arguments run in their order.\n"
      "\n"
      "  DURATION         set the countdown and start it, as \"Custom\" and Reset would:\n"
      "                   90s, 25m, 1h, 1h30m, 1h30m15s, 2:30 (minutes:seconds),\n"
      "                   1:02:03 (hours:minutes:seconds) or minutes alone (5)\n"
      "  --at HH:MM       count down to this time of day (a past time means tomorrow) and start\n"
      "  --start          start or continue (nothing when running)\n"
      "  --pause          pause (nothing when stopped)\n"
      "  --reset          back to the set duration\n"
      "  --stop-alarm     stop a ringing alarm\n"
      "  --preset 1|5|10  set the duration to 1, 5 or 10 minutes (shown after a reset)\n"
      "  --settings NAME  use NAME.ini beside the default settings file, a timer of its own\n"
      "  -h, --help       print this text and exit\n"
      "  -V, --version    print the version and exit\n"
      "\n"
      "A wrong argument is named on standard error; the exit status is then 2 and nothing\n"
      "is started or changed.\n");
}

TEST(CommandRequest, RefusalsAndHelpSpeakTheCatalogsLanguage) {
  fake::FakeCatalog catalog;
  // The key is a context, empty here, and the English text. A text without an entry stays English,
  // as the list of forms that fills {2} does below.
  catalog.texts = {
      {{"", "unknown option '{1}'; use {2}"}, "unbekannte Option '{1}'; möglich sind {2}"},
      {{"", "a forwarded request was refused"}, "eine Anfrage wurde abgelehnt"},
  };
  // The refused option is named as typed, even where it looks like a place of the pattern.
  const ParsedStart parsed = ParseCommandLine({"--{2}"}, catalog);
  ASSERT_TRUE(std::holds_alternative<RequestError>(parsed));
  const std::string& message = std::get<RequestError>(parsed).message;
  // The pattern has to be filled in one pass. If {1} were replaced first and the result searched
  // again, the typed --{2} would turn into the list of forms. The "vantrel: " in front is not part
  // of the translated pattern.
  EXPECT_TRUE(message.starts_with("vantrel: unbekannte Option '--{2}'; möglich sind DURATION ("))
      << message;
  EXPECT_EQ(std::get<RequestError>(DecodeForwarded("x", catalog)).message,
            "vantrel: eine Anfrage wurde abgelehnt");
}

std::string Repeated(const std::string& text, size_t times) {
  std::string out;
  for (size_t i = 0; i < times; ++i)
    out += text;
  return out;
}

// A translated paragraph is wrapped to the English width, counted in columns rather than bytes:
// at blanks, and between the characters of a script written without them, but never before
// its closing punctuation.
TEST(CommandRequest, TranslatedHelpParagraphsAreWrapped) {
  // The key is the paragraph as one line with single blanks, before any wrapping. It must match
  // the text in the program letter for letter, or the catalog finds nothing and the English
  // paragraph is tested instead.
  const std::string english =
      "Vantrel is a countdown and count-up timer in a small window of its own; everything is set "
      "through its right-click menu and its keys. Started while it runs already (with the same "
      "settings), it hands its arguments to the running timer and ends; without arguments it "
      "brings that timer's window up. The arguments run in their order.";
  // Both first lines are 86 columns wide, the width of this paragraph.
  const struct {
    std::string translation;
    // Ten times "Zähler " is 70 columns and "Zeitangabe abcde" 16 more, 86 in all; counted in
    // bytes it would be 96 and break too early. In the second row "Vantrel は" takes 10 columns and
    // 38 wide characters 76, which fills the line. The full stop may not begin the next line, so
    // the last character goes down with it and 37 stay.
    std::string firstLine;
  } cases[] = {
      {Repeated("Zähler ", 10) + "Zeitangabe abcde weiter",
       Repeated("Zähler ", 10) + "Zeitangabe abcde"},
      {"Vantrel は" + Repeated("時", 38) + "。続き", "Vantrel は" + Repeated("時", 37)},
  };
  for (const auto& c : cases) {
    fake::FakeCatalog catalog;
    catalog.texts = {{{"", english}, c.translation}};
    const std::string help = CommandLineHelp(catalog);
    // The first empty line ends the usage part, so the paragraph begins right after the two line
    // feeds.
    const size_t start = help.find("\n\n") + 2;
    EXPECT_EQ(help.substr(start, help.find('\n', start) - start), c.firstLine);
  }
}

TEST(CommandRequest, ForwardedMessagesAreDecodedStrictly) {
  const Args args{"--at", "7:05", "25m"};
  const auto decoded = DecodeForwarded(EncodeForwarded(args));
  ASSERT_TRUE(std::holds_alternative<Args>(decoded));
  EXPECT_EQ(std::get<Args>(decoded), args);
  // An empty list of arguments is a valid message of its own, the one that brings the window up,
  // and must not be taken for a damaged one.
  EXPECT_EQ(std::get<Args>(DecodeForwarded(EncodeForwarded({}))), Args{});

  const std::string good = EncodeForwarded({"5m"});
  // One argument more than the limit, each of them valid, so that the count alone is the reason to
  // refuse.
  const std::string tooMany = EncodeForwarded(Args(kForwardedLimitArgs + 1, "--start"));
  // In turn: nothing at all, a header without its end, a message cut by one byte, another version
  // number, a byte too many in front, too many arguments and too many bytes. The header text is 17
  // characters long, which is why substr(17) keeps the rest of the good message.
  for (const std::string& bad :
       {std::string(), std::string("vantrel-request-1"), good.substr(0, good.size() - 1),
        "vantrel-request-2" + good.substr(17), "X" + good, tooMany,
        EncodeForwarded({std::string(kForwardedLimitBytes, '1')})}) {
    EXPECT_TRUE(std::holds_alternative<RequestError>(DecodeForwarded(bad))) << bad;
  }
  // A start's own options have no meaning in the running timer.
  for (const Args& bad : {Args{"--settings", "tea"}, Args{"--help"}, Args{"-V"}, Args{"5m", "x"}}) {
    // In {"5m", "x"} the first argument is good, yet the whole message is refused and no part of
    // it is handed on.
    EXPECT_TRUE(std::holds_alternative<RequestError>(ParseForwarded(bad))) << bad.front();
  }
}

// A running countdown window that gets its requests the way a second start sends them: encoded, as
// a window message. The clock stands at 16:30:15, from which the lengths of the --at tests follow.
struct RemoteFixture : testing::AppFixture {
  void SetUp() override {
    StartRunning();
    ctx.settings.MainMode = main_mode::CountDown;
    fp.clock.Set(16, 30, 15);
  }
  void Forward(const Args& args) {
    const std::string bytes = EncodeForwarded(args);
    // The message carries the length and the address of the bytes, not a copy. The bytes go away
    // when Forward returns, so the handler must be done with them, or have copied them, by then.
    fp.window.Send(kMsgRemoteRequest, bytes.size(), reinterpret_cast<intptr_t>(bytes.data()));
  }
};

TEST_F(RemoteFixture, ADurationIsACustomTimeThatStartsAfresh) {
  // A rest of 42 seconds shows that the new length replaces it rather than letting the countdown
  // go on from there.
  ctx.settings.TimerValue = 42;
  Forward({"1h30m"});
  EXPECT_EQ(ctx.settings.TimerMax, 5400);
  EXPECT_EQ(ctx.settings.TimerValue, 5400);
  EXPECT_EQ(ctx.settings.TimerOn, 1);
  EXPECT_TRUE(fp.window.TimerArmed(kTickTimerId));
  // Kept in the form that the Custom entry reads back to the same length.
  EXPECT_EQ(ctx.settings.CustomTime, "90:00");
  EXPECT_EQ(ItemText(command::CustomTime), "Custom (90:00)");
  EXPECT_EQ(ItemText(command::StartPause), StartPauseItemText(ctx, true));

  // Running already: the new length starts over, still running.
  TimerTick(ctx);
  // The tick before takes the countdown off its full length, so 300 below is the new start and not
  // a leftover. Five minutes is also a preset, so its menu item gets the check mark although the
  // length came from the command line.
  Forward({"5"});
  EXPECT_EQ(ctx.settings.TimerValue, 300);
  EXPECT_EQ(ctx.settings.TimerOn, 1);
  EXPECT_TRUE(fp.menus.Find(ctx.state.PopupMenu, command::Minutes5)->checked);
}

TEST_F(RemoteFixture, AtCountsDownToTheTimeOfDay) {
  Forward({"--at", "17:00"});
  // From 16:30:15 to 17:00 it is 29 minutes and 45 seconds: 29 * 60 + 45 = 1785.
  EXPECT_EQ(ctx.settings.TimerMax, 1785);
  EXPECT_EQ(ctx.settings.TimerValue, 1785);
  EXPECT_EQ(ctx.settings.TimeOfDay, "17:00");
  EXPECT_EQ(ItemText(command::TimeOfDay), "Time of Day (17:00)");
  Forward({"--at", "16:00"});  // passed already: tomorrow
  // 16:00 was 30 minutes and 15 seconds ago, 1815 seconds, so the same time tomorrow is 86400 -
  // 1815 = 84585 seconds away.
  EXPECT_EQ(ctx.settings.TimerMax, 24 * 3600 - 1815);
}

TEST_F(RemoteFixture, StartAndPauseOnlyChangeWhatNeedsIt) {
  ctx.settings.TimerValue = 30;
  Forward({"--pause"});
  EXPECT_EQ(ctx.settings.TimerOn, 0);
  Forward({"--start"});
  // A second --start must do nothing. If the request simply switched the timer over, as the menu
  // command does, it would stop here.
  Forward({"--start"});
  EXPECT_EQ(ctx.settings.TimerOn, 1);
  // Both requests come in one message, so the second sees the state the first has left.
  Forward({"--pause", "--pause"});
  EXPECT_EQ(ctx.settings.TimerOn, 0);
  EXPECT_EQ(ItemText(command::StartPause), StartPauseItemText(ctx, false));
  EXPECT_EQ(ctx.settings.TimerValue, 30);
  // The preset sets the length and the reset brings it to the display: 10 minutes, 600 seconds.
  // Neither of them starts the timer.
  Forward({"--preset", "10", "--reset"});
  EXPECT_EQ(ctx.settings.TimerValue, 600);
  EXPECT_EQ(ctx.settings.TimerOn, 0);
}

TEST_F(RemoteFixture, StopAlarmEndsTheRingingAlarm) {
  ctx.settings.AlarmSoundFile = "/s/alarm.wav";
  ctx.settings.AlarmContinuous = 1;
  // One second left and running, so the single tick below ends the countdown and sets off the
  // alarm. The sound file and the continuous setting let it still ring when the request comes.
  ctx.settings.TimerValue = 1;
  ctx.settings.TimerOn = 1;
  TimerTick(ctx);
  ASSERT_TRUE(AlarmRinging(ctx));
  Forward({"--stop-alarm"});
  EXPECT_FALSE(AlarmRinging(ctx));
  // The log covers the whole test, so the one stop is the one asked for.
  EXPECT_EQ(Count("sound.Stop"), 1);
}

TEST_F(RemoteFixture, NoArgumentsBringTheWindowUp) {
  // Drops the calls made during the start, so that what is found below comes from the request.
  fp.log.clear();
  Forward({});
  EXPECT_LT(At("window.Show 9"), fp.log.size());
  EXPECT_LT(At("window.BringToForeground"), fp.log.size());
}

TEST_F(RemoteFixture, ARefusedMessageChangesNothing) {
  ctx.settings.TimerValue = 30;
  // A copy of the settings, not a reference, so that the request cannot change it too.
  const AppSettings before = ctx.settings;
  // Both messages begin with a request that is valid alone. It must not run, so a message has to
  // be parsed to its end before its first request is carried out.
  for (const Args& bad : {Args{"--start", "--bogus"}, Args{"5m", "--settings", "x"}}) {
    Forward(bad);
  }
  const std::string broken = "vantrel-request-1\0--start";  // no terminator
  fp.window.Send(kMsgRemoteRequest, broken.size(), reinterpret_cast<intptr_t>(broken.data()));
  // Claims five bytes at a null address; the handler has to turn this down before it reads.
  fp.window.Send(kMsgRemoteRequest, 5, 0);
  EXPECT_EQ(ctx.settings.TimerOn, before.TimerOn);
  EXPECT_EQ(ctx.settings.TimerMax, before.TimerMax);
  EXPECT_EQ(ctx.settings.CustomTime, before.CustomTime);
}

TEST_F(RemoteFixture, SpaceStartsAndPausesButFirstEndsARingingAlarm) {
  // The high word says that the command came from a key, the low word which command it is. The
  // Space key thus sends the same id as the menu item, and the high word tells the two apart.
  const uintptr_t space = (uintptr_t{kCommandFromAccelerator} << 16) | command::StartPause;
  ctx.settings.TimerValue = 30;
  fp.window.Send(kMsgCommand, space, 0);
  EXPECT_EQ(ctx.settings.TimerOn, 1);
  fp.window.Send(kMsgCommand, space, 0);
  EXPECT_EQ(ctx.settings.TimerOn, 0);

  ctx.settings.AlarmSoundFile = "/s/alarm.wav";
  ctx.settings.AlarmContinuous = 1;
  ctx.settings.TimerValue = 1;
  ctx.settings.TimerOn = 1;
  TimerTick(ctx);  // the alarm rings; the countdown has stopped at 0
  ASSERT_TRUE(AlarmRinging(ctx));
  // While the alarm rings, the key is used up by ending it: the timer stays stopped. Only the next
  // press starts it again.
  fp.window.Send(kMsgCommand, space, 0);
  EXPECT_FALSE(AlarmRinging(ctx));
  EXPECT_EQ(ctx.settings.TimerOn, 0);
  fp.window.Send(kMsgCommand, space, 0);
  EXPECT_EQ(ctx.settings.TimerOn, 1);
}

// A second start that comes while a box of the start-up is open waits for the window, and comes
// after what the start's own command line asked for.
TEST(RemoteStartUp, RequestsDuringTheStartUpRunOnceTheWindowIsShown) {
  // Built by hand instead of with the fixture, because the request must arrive in the middle of
  // RunApp, before the window is shown.
  fake::TempFolder dir;
  std::filesystem::create_directories(dir / "support");
  std::ofstream(dir / "support/cfnlist.txt").close();  // empty: the start-up says so in a box
  fake::FakePlatform fp(dir / "vantrel");
  AppContext ctx(fp.platform(), DecideProgramPaths(fp.platform().files));
  const std::string second = EncodeForwarded({"--pause"});
  // Called while a box is open, which is when the second start comes in. The request must be put
  // aside, not run or lost.
  fp.dialogs.whileOpen = [&] {
    fp.window.Send(kMsgRemoteRequest, second.size(), reinterpret_cast<intptr_t>(second.data()));
    EXPECT_EQ(ctx.settings.TimerOn, 0);  // not yet
  };
  bool ranInLoop = false;
  // Takes the place of the message loop, so these checks run once the start-up is over and the
  // waiting requests have been carried out.
  fp.window.loop = [&] {
    ranInLoop = true;
    EXPECT_EQ(ctx.settings.TimerMax, 300);
    EXPECT_EQ(ctx.settings.TimerValue, 300);
    // The order shows here. Had --pause run first, it would have found a stopped timer and done
    // nothing, and 5m would have left the timer running with TimerOn at 1.
    EXPECT_EQ(ctx.settings.TimerOn, 0);  // started by the command line, paused by the second
    EXPECT_TRUE(ctx.state.PendingRequests.empty());
  };
  RunApp(ctx, EncodeForwarded({"5m"}));
  // The checks above sit in a callback; without this line the test would pass even if the loop
  // were not reached.
  EXPECT_TRUE(ranInLoop);
  // One box means whileOpen was called for one box, so just one --pause was sent.
  EXPECT_EQ(fp.dialogs.messages.size(), 1u);
}

}  // namespace
}  // namespace vantrel
