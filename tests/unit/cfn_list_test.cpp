/*
 * Checks how the list of pictures is read from text, written back and kept in step with the files
 * on disk. Two table tests cover the text form alone, through ReadListRecords and ListLine; the
 * others run the list functions on a temp folder with a fake platform. There the data goes from
 * the file named by ctx.settings.CFNListFile through LoadCfnList into ctx.images, and changes in
 * memory reach the file through WriteCfnList. The setting must therefore be made before either
 * call, and pictures must be on disk before a load, which drops those it cannot find. Problems
 * show up as messages in fp.dialogs.
 */
#include "images/cfn_list.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <sstream>

#include "images/cfn_list_format.h"
#include "model/app_context.h"
#include "settings/error_report.h"
#include "settings/program_paths.h"
#include "settings/text.h"
#include "tests/unit/app_fixture.h"

namespace vantrel {

// Readable failures for the tables below.
void PrintTo(const ListRecord& r, std::ostream* os) {
  *os << '"' << r.name << "\" (" << r.area.left << "," << r.area.top << "," << r.area.right << ","
      << r.area.bottom << ") pastEnd " << r.pastEnd;
}

namespace {

namespace fs = std::filesystem;

// The reader takes hand-edited files, so each row pins one liberty or limit. Halves are rounded to
// the even neighbour: 2.5 gives 2, 3.5 gives 4 and -1.5 gives -2, while &H10 is read as
// hexadecimal 16. An unquoted name loses the blanks before it but keeps those after it, as in
// "c.bmp ".
TEST(CfnListFormat, ReadsTheLenientForm) {
  const struct {
    const char* what;
    std::string text;
    // The third value of a record counts the fields the text ended before. A last line "c,1" lacks
    // three numbers and gives 3; a blank last line has just its empty name and gives 4. A short
    // line with another line after it counts nothing: its missing numbers are plain zeros.
    std::vector<ListRecord> records;
  } cases[] = {
      {"plain lines",
       "\"a.bmp\",20,20,380,180\r\n\"b.bmp\",1,2,3,4\r\n",
       {{"a.bmp", {20, 20, 380, 180}}, {"b.bmp", {1, 2, 3, 4}}}},
      {"comma inside quotes", "\"x,y.bmp\",1,2,3,4\r\n", {{"x,y.bmp", {1, 2, 3, 4}}}},
      {"blanks before fields, unquoted name",
       "  c.bmp ,  1,\t2 ,3,4\r\n",
       {{"c.bmp ", {1, 2, 3, 4}}}},
      {"text after the closing quote", "\"a.bmp\"xx,1,2,3,4\r\n", {{"a.bmp", {1, 2, 3, 4}}}},
      {"last line without a line end",
       "\"a.bmp\",1,2,3,4\r\n\"b.bmp\",5,6,7,8",
       {{"a.bmp", {1, 2, 3, 4}}, {"b.bmp", {5, 6, 7, 8}}}},
      {"end-of-file mark",
       "\"a.bmp\",1,2,3,4\r\n\x1a\"b.bmp\",5,6,7,8\r\n",
       {{"a.bmp", {1, 2, 3, 4}}}},
      {"line feeds only",
       "\"a.bmp\",1,2,3,4\n\"b.bmp\",5,6,7,8\n",
       {{"a.bmp", {1, 2, 3, 4}}, {"b.bmp", {5, 6, 7, 8}}}},
      {"numbers by the text-to-number rule",
       "\"a.bmp\",2.5,3.5,-1.5,&H10\r\n",
       {{"a.bmp", {2, 4, -2, 16}}}},
      {"lone CR line ends",
       "\"a.bmp\",1,2,3,4\r\"b.bmp\",5,6,7,8",
       {{"a.bmp", {1, 2, 3, 4}}, {"b.bmp", {5, 6, 7, 8}}}},
      {"byte-order mark", "\xEF\xBB\xBF\"a.bmp\",1,2,3,4\r\n", {{"a.bmp", {1, 2, 3, 4}}}},
      {"only a byte-order mark", "\xEF\xBB\xBF", {}},
      // Each entry comes from its own line; only the last line can end before its fields.
      {"a quote left open ends at its line end",
       "\"a.bmp,1,2,3,4\r\n\"b.bmp\",5,6,7,8\r\n",
       {{"a.bmp,1,2,3,4", {}}, {"b.bmp", {5, 6, 7, 8}}}},
      {"a short line reads its missing numbers as 0",
       "\"a.bmp\",1,2\r\n\"b.bmp\",5,6,7,8\r\n",
       {{"a.bmp", {1, 2, 0, 0}}, {"b.bmp", {5, 6, 7, 8}}}},
      {"fields past the fifth are ignored",
       "\"a.bmp\",1,2,3,4,9\r\n\"b.bmp\",5,6,7,8\r\n",
       {{"a.bmp", {1, 2, 3, 4}}, {"b.bmp", {5, 6, 7, 8}}}},
      {"a trailing comma gives an empty last field",
       "\"a.bmp\",1,2,3,\r\n",
       {{"a.bmp", {1, 2, 3, 0}}}},
      {"a blank line is an empty name",
       "\r\n\"a.bmp\",1,2,3,4\r\n",
       {{"", {}}, {"a.bmp", {1, 2, 3, 4}}}},
      {"a blank last line lies past the end but for its name",
       "\"a.bmp\",1,2,3,4\r\n\r\n",
       {{"a.bmp", {1, 2, 3, 4}}, {"", {}, 4}}},
      {"a short last line lies past the end",
       "a\r\nb\r\nc,1",
       {{"a", {}}, {"b", {}}, {"c", {1, 0, 0, 0}, 3}}},
      {"empty file", "", {}},
      {"only an end-of-file mark", "\x1a\r\n\"a.bmp\",1,2,3,4\r\n", {}},
  };
  for (const auto& c : cases)
    EXPECT_EQ(ReadListRecords(c.text), c.records) << c.what;
}

// The entries hold their names by the lower-case rule already; the program folder in them
// keeps its capitals.
TEST(CfnListFormat, WritesQuotedNamesAsHeldAndBareNumbers) {
  // Capitals and negative numbers go out unchanged, and the line ends with CR LF.
  EXPECT_EQ(ListLine({"/Timer/main_images/beach.bmp", {20, -20, 380, 180}}),
            "\"/Timer/main_images/beach.bmp\",20,-20,380,180\r\n");
  // A quote would close the name early, CR or LF would end the line, and the 0x1A mark would end
  // the whole list for the reader. Each becomes one underscore, so four such characters give four
  // underscores.
  EXPECT_EQ(ListLine({"a\"b\rc\nd\x1a.bmp", {}}), "\"a_b_c_d_.bmp\",0,0,0,0\r\n");
}

// Gives each test an empty picture folder and a list path of its own, with helpers that work on
// the raw bytes of the list file and on the entries in memory.
class CfnListTest : public testing::AppFixture {
 protected:
  // Makes the folders but no list file. A test has to call CreateCfnList or SetListFile first,
  // unless it wants the load to fail on opening the file.
  CfnListTest() {
    fs::create_directories(dir / "support");
    fs::create_directories(dir / "main_images");
    ctx.settings.CFNListFile = dir / "support/cfnlist.txt";
  }

  // The folder as the list names it: the program folder in its own spelling.
  std::string Images() const { return (dir / "main_images/"); }
  // The content is the same two bytes whatever the name, so where a test expects one file to be
  // listed and another not, the name alone makes the difference.
  void Touch(const std::string& name) const { dir.Write("main_images/" + name, "BM"); }
  std::string ListFile() const { return dir.Read("support/cfnlist.txt"); }
  void SetListFile(const std::string& content) const { dir.Write("support/cfnlist.txt", content); }
  // Texts come in the order the boxes were shown, so a comparison checks the order and the number
  // of messages as well.
  std::vector<std::string> MessageTexts() const {
    std::vector<std::string> texts;
    for (const MessageBoxRequest& m : fp.dialogs.messages)
      texts.push_back(m.text);
    return texts;
  }
  // Entry -1 is not among these; tests that care about it ask ctx.images.Get(-1).
  std::vector<ImageEntry> Entries() const { return ctx.images.Images(); }
};

// Sorts the lines so that a test does not depend on the order in which the folder is read. getline
// takes away the LF only, so each line still ends with its CR.
std::vector<std::string> SortedLines(const std::string& text) {
  std::vector<std::string> lines;
  std::istringstream in(text);
  for (std::string line; std::getline(in, line);)
    lines.push_back(line);
  std::sort(lines.begin(), lines.end());
  return lines;
}

// Four of the six files are listed. D.BMP counts despite its capitals and is stored as d.bmp; the
// name with a leading dot and the .png are passed over.
TEST_F(CfnListTest, FirstRunListsThePlainBitmaps) {
  for (const char* name : {"b.bmp", "a.bmp", "c.bmp", "D.BMP", ".hidden.bmp", "note.png"}) {
    Touch(name);
  }
  // A folder whose name ends in .bmp must not be taken for a picture.
  fs::create_directories(dir / "main_images/x.bmp");

  CreateCfnList(ctx);

  // The first area lies 20 inside 0,0,400,200 on each side: 20 to 380 across and 20 to 180 down.
  // The CR belongs here because SortedLines leaves it on.
  const std::string area = "\",20,20,380,180\r";
  EXPECT_EQ(SortedLines(ListFile()),
            (std::vector<std::string>{
                "\"" + Images() + "a.bmp" + area, "\"" + Images() + "b.bmp" + area,
                "\"" + Images() + "c.bmp" + area, "\"" + Images() + "d.bmp" + area}));
  // The load has to find D.BMP under its stored name d.bmp, even where the file system tells case
  // apart; otherwise LastIndex would be 2. It also fills entry -1 with TextOnly, which the file
  // does not hold.
  LoadCfnList(ctx);
  EXPECT_TRUE(fp.dialogs.messages.empty());
  ASSERT_EQ(ctx.images.LastIndex(), 3);
  EXPECT_EQ(ctx.images.Get(-1), (ImageEntry{"TextOnly", {0, 0, 400, 200}}));
  EXPECT_EQ(ctx.images.Get(3).TextArea, (Roi{20, 20, 380, 180}));
}

TEST_F(CfnListTest, EmptyFolderGivesAnEmptyFileAndTheMessageAtEveryLoad) {
  CreateCfnList(ctx);
  EXPECT_EQ(ListFile(), "");

  // An empty file opens without an error, so the one message is about the missing entries. The
  // load leaves the list as not loaded rather than as loaded with nothing.
  LoadCfnList(ctx);
  ExpectOnlyMessage("Error: No messages found!", "Load Iamge Data", MessageIcon::Information,
                    MessageButtons::Ok);
  EXPECT_FALSE(ctx.images.Loaded());

  // A list in memory is left as it is.
  ctx.images.Reset({"TextOnly", {0, 0, 400, 200}});
  // Gives the list an entry that the file does not have, so a load that cleared the list before
  // finding the file empty would be noticed.
  ctx.images.Append({"kept", {1, 2, 3, 4}});
  LoadCfnList(ctx);
  // The messages add up over the test: one from each of the two loads.
  EXPECT_EQ(fp.dialogs.messages.size(), 2u);
  EXPECT_EQ(Entries(), (std::vector<ImageEntry>{{"kept", {1, 2, 3, 4}}}));
}

TEST_F(CfnListTest, ListFileThatCannotBeOpenedIsReportedThenTreatedAsEmpty) {
  LoadCfnList(ctx);  // no file at all
  // Two messages in this order: the error report for the file, then the same text that an empty
  // file gives.
  EXPECT_EQ(MessageTexts(), (std::vector<std::string>{ErrorReportText(53, "LoadCfnList"),
                                                      "Error: No messages found!"}));
  EXPECT_FALSE(ctx.images.Loaded());
}

TEST_F(CfnListTest, MissingImagesAreDroppedAndVanishFromTheFileInOrder) {
  Touch("c.bmp");
  Touch("a.bmp");
  Touch("Mixed.bmp");
  // Hand-written: the real folder's case, a name in capitals, blanks inside the quotes.
  const std::string folder = (dir / "main_images/");
  // Four lines, of which the second names a file that was not made. The third differs from the
  // file on disk in case and has blanks inside its quotes, which belong to the name and are kept.
  SetListFile("\"" + folder + "c.bmp\",1,2,3,4\r\n" +     //
              "\"" + folder + "gone.bmp\",5,6,7,8\r\n" +  //
              "\" " + folder + "MIXED.BMP \",9,10,11,12\r\n" + "\"" + folder +
              "a.bmp\",13,14,15,16\r\n");

  LoadCfnList(ctx);

  // A name with a blank before it does not start with the program folder: it is lower-cased
  // whole, and found by the case-blind lookups.
  const std::string blanked = " " + LowerCase(Images()) + "mixed.bmp ";
  EXPECT_TRUE(fp.dialogs.messages.empty());
  EXPECT_EQ(Entries(), (std::vector<ImageEntry>{{Images() + "c.bmp", {1, 2, 3, 4}},
                                                {blanked, {9, 10, 11, 12}},
                                                {Images() + "a.bmp", {13, 14, 15, 16}}}));
  // The file still holds the line of gone.bmp up to here. Writing puts out the entries in memory,
  // so the line goes and the others keep their order and numbers.
  WriteCfnList(ctx);
  EXPECT_EQ(ListFile(), "\"" + Images() + "c.bmp\",1,2,3,4\r\n" +  //
                            "\"" + blanked + "\",9,10,11,12\r\n" + "\"" + Images() +
                            "a.bmp\",13,14,15,16\r\n");
}

TEST_F(CfnListTest, MissingPicturesAreFoundByNameInTheFolderAndStayCurrent) {
  Touch("a.bmp");
  Touch("b.bmp");
  Touch("c.bmp");
  fs::create_directories(dir / "elsewhere");
  dir.Write("elsewhere/c.bmp", "BM");
  // A list from before the program folder was moved, and one listed picture that exists.
  SetListFile(
      "\"/old place/main_images/a.bmp\",1,2,3,4\r\n"
      "\" /old place/B.BMP \",5,6,7,8\r\n"
      "\"/old place/main_images/gone.bmp\",9,10,11,12\r\n"
      "\"" +
      (dir / "elsewhere/c.bmp") + "\",13,14,15,16\r\n");
  // The current picture is named by its old path, so it has to move together with its entry.
  ctx.settings.CFN = "/old place/main_images/a.bmp";

  LoadCfnList(ctx);

  EXPECT_TRUE(fp.dialogs.messages.empty());
  EXPECT_EQ(Entries(), (std::vector<ImageEntry>{{Images() + "a.bmp", {1, 2, 3, 4}},
                                                {Images() + "b.bmp", {5, 6, 7, 8}},
                                                {(dir / "elsewhere/c.bmp"), {13, 14, 15, 16}}}));
  EXPECT_EQ(ctx.settings.CFN, Images() + "a.bmp");
  // GetCfnIndex compares names exactly. Had the setting kept the old path, it would give -1 and
  // the current picture would no longer belong to an entry.
  EXPECT_EQ(GetCfnIndex(ctx), 0);

  // A current picture that was not moved is left alone.
  ctx.settings.CFN = "/old place/main_images/gone.bmp";
  // The list file has not been written since, so this load reads the old paths and moves a.bmp and
  // b.bmp once more.
  LoadCfnList(ctx);
  EXPECT_EQ(ctx.settings.CFN, "/old place/main_images/gone.bmp");
}

TEST(CfnListFolder, AFolderNamedWithAQuoteFindsTheNamesItsListStores) {
  if (!fake::kHostNamesTakeQuotes) GTEST_SKIP() << "no folder name can hold a quote here";
  // The fixture's program folder has no quote in its name, so this test builds its own folder,
  // platform and context. The program folder follows from the path of the program given to
  // FakePlatform.
  fake::TempFolder dir;
  const std::string folder = dir / "Say \"hi\"";
  fs::create_directories(folder + "/main_images");
  fs::create_directories(folder + "/support");
  dir.Write("Say \"hi\"/main_images/a.bmp", "BM");
  fake::FakePlatform fp{folder + "/vantrel"};
  AppContext ctx{fp.platform(), DecideProgramPaths(fp.platform().files)};
  ctx.settings.CFNListFile = folder + "/support/cfnlist.txt";
  // The spelling in the file, with each quote as an underscore. No such folder exists on disk, so
  // the load must lead this name back to the real folder or the picture would be dropped.
  const std::string stored = (dir / "Say _hi_/main_images/a.bmp");

  CreateCfnList(ctx);
  EXPECT_EQ(dir.Read("Say \"hi\"/support/cfnlist.txt"), "\"" + stored + "\",20,20,380,180\r\n");
  LoadCfnList(ctx);
  EXPECT_EQ(ctx.images.Images(),
            (std::vector<ImageEntry>{{folder + "/main_images/a.bmp", {20, 20, 380, 180}}}));
  WriteCfnList(ctx);
  // The entry in memory has the real quotes again, and writing replaces them anew, so the bytes
  // stay the same from one run to the next.
  EXPECT_EQ(dir.Read("Say \"hi\"/support/cfnlist.txt"), "\"" + stored + "\",20,20,380,180\r\n");
}

TEST_F(CfnListTest, ReadingPastTheEndIsReportedPerMissingField) {
  Touch("a.bmp");
  Touch("b.bmp");
  // The last line ends before its four numbers: four reports, and an entry of zeros.
  SetListFile("\"" + Images() + "a.bmp\",1,2,3,4\r\n\"" + Images() + "b.bmp\"\r\n");

  LoadCfnList(ctx);

  // One report for each number the last line lacks. The entry is kept all the same, with zeros for
  // its area.
  EXPECT_EQ(MessageTexts(), std::vector<std::string>(4, ErrorReportText(62, "LoadCfnList")));
  EXPECT_EQ(Entries(), (std::vector<ImageEntry>{{Images() + "a.bmp", {1, 2, 3, 4}},
                                                {Images() + "b.bmp", {0, 0, 0, 0}}}));
}

TEST_F(CfnListTest, OneBadLineSpoilsOnlyItsOwnEntry) {
  for (const char* name : {"a.bmp", "b.bmp", "c.bmp", "d.bmp"})
    Touch(name);
  // Hand-edited: a closing quote lost on the second line, two numbers lost on the third.
  const std::string good = "\"" + Images() + "a.bmp\",1,2,3,4\r\n";
  const std::string last = "\"" + Images() + "d.bmp\",13,14,15,16\r\n";
  // The second line becomes one long name, numbers included, that fits no file, so it is dropped.
  // The third keeps 9 and 10 and gets two zeros. As a line follows it, nothing was read past the
  // end, and no message is due.
  SetListFile(good + "\"" + Images() + "b.bmp,5,6,7,8\r\n" + "\"" + Images() + "c.bmp\",9,10\r\n" +
              last);

  LoadCfnList(ctx);
  WriteCfnList(ctx);

  EXPECT_TRUE(fp.dialogs.messages.empty());
  EXPECT_EQ(Entries(), (std::vector<ImageEntry>{{Images() + "a.bmp", {1, 2, 3, 4}},
                                                {Images() + "c.bmp", {9, 10, 0, 0}},
                                                {Images() + "d.bmp", {13, 14, 15, 16}}}));
  EXPECT_EQ(ListFile(), good + "\"" + Images() + "c.bmp\",9,10,0,0\r\n" + last);
}

TEST_F(CfnListTest, WriteThenLoadRoundTripsEntriesAndBytes) {
  // The bitmaps are made by hand: the next load keeps only entries whose files it finds.
  Touch("one.bmp");
  Touch("two.bmp");
  AddToCfnList(ctx, "/photos/One.jpg");
  AddToCfnList(ctx, "/photos/two.png");
  AddToCfnList(ctx, "/photos/one.gif");  // no search: the same image twice
  ctx.images.SetTextArea(1, {-5, 0, 123, 77});
  WriteCfnList(ctx);
  const std::string written = ListFile();
  EXPECT_EQ(written, "\"" + Images() + "one.bmp\",0,0,400,200\r\n" +  //
                         "\"" + Images() + "two.bmp\",-5,0,123,77\r\n" + "\"" + Images() +
                         "one.bmp\",0,0,400,200\r\n");

  // A second context on the same platform and folder plays the next start. It shares no list in
  // memory with the first, so what it knows comes from the file.
  AppContext next(fp.platform(), DecideProgramPaths(fp.platform().files));
  next.settings.CFNListFile = ctx.settings.CFNListFile;
  LoadCfnList(next);
  EXPECT_EQ(next.images.Images(), Entries());
  WriteCfnList(next);
  // Loading and writing with no change between gives the same bytes, the double entry included.
  EXPECT_EQ(ListFile(), written);
}

TEST_F(CfnListTest, AddNamesTheStoredBitmapAndMakesItCurrent) {
  const struct {
    const char* path;
    // The last extension alone is replaced: a.b.c.png gives a.b.c.bmp. The dot in the folder x.y
    // is no extension, so plain just gets .bmp added.
    const char* name;
  } cases[] = {
      {"/home/u/Photos/Beach.JPG", "beach.bmp"},
      {"/x/a.b.c.png", "a.b.c.bmp"},
      {"/x/NoExtension", "noextension.bmp"},
      {"/x.y/plain", "plain.bmp"},
  };
  // The cases share one list that is not cleared between them, so each new entry gets the next
  // index.
  int32_t index = 0;
  for (const auto& c : cases) {
    // Set to another value first, so that the area of the new entry is seen to arrive here and is
    // not left over from the case before.
    ctx.state.CurrentRoi = {1, 1, 1, 1};
    AddToCfnList(ctx, c.path);
    EXPECT_EQ(ctx.settings.CFN, Images() + c.name) << c.path;
    EXPECT_EQ(ctx.settings.CFNIndex, index);
    EXPECT_EQ(ctx.images.Get(index), (ImageEntry{Images() + c.name, {0, 0, 400, 200}}));
    EXPECT_EQ(ctx.state.CurrentRoi, (Roi{0, 0, 400, 200}));
    ++index;
  }
  // The list was never loaded: entry -1 came into being empty.
  EXPECT_EQ(ctx.images.Get(-1), (ImageEntry{"", {0, 0, 0, 0}}));
}

TEST_F(CfnListTest, NameWithAQuoteIsStoredSafelyAndRoundTrips) {
  AddToCfnList(ctx, "/photos/say \"hi\".JPG");
  EXPECT_EQ(ctx.settings.CFN, Images() + "say _hi_.bmp");
  // Made under the stored name, with underscores, because that is the name the load looks for.
  Touch("say _hi_.bmp");
  // A second entry behind the one with the quote shows that its line does not disturb the next.
  AddToCfnList(ctx, "/photos/after.png");
  Touch("after.bmp");
  WriteCfnList(ctx);

  AppContext next(fp.platform(), DecideProgramPaths(fp.platform().files));
  next.settings.CFNListFile = ctx.settings.CFNListFile;
  LoadCfnList(next);
  EXPECT_EQ(next.images.Images(), Entries());
  EXPECT_TRUE(fp.dialogs.messages.empty());
}

// The names a, b, a stand at 0, 1 and 2, and a.bmp must give 0, the first match. B.BMP gives -1:
// this comparison minds case, unlike the search for files on disk. A name not in the list gives -1
// too, the index of the TextOnly entry.
TEST_F(CfnListTest, GetCfnIndexMatchesExactlyFromTheStart) {
  AddToCfnList(ctx, "/p/a.png");
  AddToCfnList(ctx, "/p/b.png");
  AddToCfnList(ctx, "/p/a.png");
  const struct {
    std::string cfn;
    int32_t index;
  } cases[] = {{Images() + "a.bmp", 0},
               {Images() + "b.bmp", 1},
               {"TextOnly", -1},
               {"Gradient", -1},
               {"", -1},
               {Images() + "B.BMP", -1}};
  for (const auto& c : cases) {
    ctx.settings.CFN = c.cfn;
    EXPECT_EQ(GetCfnIndex(ctx), c.index) << c.cfn;
  }
}

TEST_F(CfnListTest, FailedWriteIsReportedAndLeavesTheFile) {
  SetListFile("old\r\n");
  AddToCfnList(ctx, "/p/a.png");
  // Makes the fake file layer fail when the new content is to take the place of the old file. The
  // old content must then survive whole, with one report and no half-written list.
  fp.files.failReplace = FileError::DiskFull;

  WriteCfnList(ctx);

  EXPECT_EQ(MessageTexts(), (std::vector<std::string>{ErrorReportText(61, "WriteCfnList")}));
  EXPECT_EQ(ListFile(), "old\r\n");
}

}  // namespace
}  // namespace vantrel
