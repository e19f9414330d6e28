// The .mo reader of the Windows layer and the language folders, on catalogs made in memory.
#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <string>
#include <utility>
#include <vector>

#include "platform/common/mo_catalog.h"
#include "platform/fake/temp_folder.h"
#include "platform/little_endian.h"

namespace vantrel {
namespace {

using Pair = std::pair<std::string, std::string>;

// A .mo file as msgfmt lays it out: the header, the table of originals, the table of
// translations, then the texts, each ended by a zero byte. No hash table (its size is 0).
std::string MakeMo(const std::vector<Pair>& entries, bool bigEndian = false) {
  std::string out;
  auto put = [&](uint32_t v) {
    if (!bigEndian) return AppendLittleEndian(out, v, 4);
    for (int i = 3; i >= 0; --i)
      out.push_back(static_cast<char>((v >> (8 * i)) & 0xFF));
  };
  const auto n = static_cast<uint32_t>(entries.size());
  const uint32_t originals = 28, translations = originals + 8 * n;
  uint32_t text = translations + 8 * n;
  put(0x950412de), put(0), put(n), put(originals), put(translations), put(0), put(text);
  std::string texts;
  std::vector<std::pair<uint32_t, uint32_t>> keyAt, valueAt;
  for (const Pair& e : entries) {
    keyAt.emplace_back(e.first.size(), text + texts.size());
    texts += e.first + '\0';
  }
  for (const Pair& e : entries) {
    valueAt.emplace_back(e.second.size(), text + texts.size());
    texts += e.second + '\0';
  }
  for (const auto& [length, offset] : keyAt)
    put(length), put(offset);
  for (const auto& [length, offset] : valueAt)
    put(length), put(offset);
  return out + texts;
}

const std::vector<Pair> kGerman = {
    {"", "Content-Type: text/plain; charset=UTF-8\n"},
    {"Reset", "Zurücksetzen"},
    {std::string("alarm switch") + '\004' + "On", "Ein"},
};

TEST(MoCatalog, FindsTextsWithAndWithoutContext) {
  for (bool bigEndian : {false, true}) {
    const std::optional<MoCatalog> catalog = MoCatalog::Parse(MakeMo(kGerman, bigEndian));
    ASSERT_TRUE(catalog) << bigEndian;
    ASSERT_NE(catalog->Find(T_("Reset")), nullptr);
    EXPECT_EQ(*catalog->Find(T_("Reset")), "Zurücksetzen");
    ASSERT_NE(catalog->Find(T_("alarm switch", "On")), nullptr);
    EXPECT_EQ(*catalog->Find(T_("alarm switch", "On")), "Ein");
    // The same word in another sense, or without its context, is another text.
    EXPECT_EQ(catalog->Find(T_("On")), nullptr);
    EXPECT_EQ(catalog->Find(T_("slide show", "On")), nullptr);
    EXPECT_EQ(catalog->Find(T_("Exit")), nullptr);
    EXPECT_EQ(catalog->size(), 2u);
  }
}

// Every damaged or foreign file is refused whole, never read in part or beyond its end.
TEST(MoCatalog, RefusesWhatItCannotTrust) {
  const std::string good = MakeMo(kGerman);
  auto with = [&](size_t at, uint32_t value) {
    std::string bytes = good;
    std::string v;
    AppendLittleEndian(v, value, 4);
    bytes.replace(at, 4, v);
    return bytes;
  };
  const struct {
    const char* what;
    std::string bytes;
  } cases[] = {
      {"empty", ""},
      {"shorter than its header", good.substr(0, 27)},
      {"cut inside its texts", good.substr(0, good.size() - 3)},
      {"wrong magic number", with(0, 0x12345678)},
      {"major revision 2", with(4, 0x20000)},
      {"more entries than the file holds", with(8, 0x40000000)},
      {"a table beyond the end", with(12, 0xFFFFFFF0)},
      {"a length beyond the end", with(28 + 8, 0xFFFFFFFF)},
      {"an offset beyond the end", with(28 + 8 + 4, static_cast<uint32_t>(good.size()))},
      {"a text without its zero byte", with(28 + 3 * 8 + 16, 4)},  // "Ein" ends the file
      {"another character set", MakeMo({{"", "Content-Type: text/plain; charset=ISO-8859-1\n"},
                                        {"Reset",
                                         "Zur\xfc"
                                         "cksetzen"}})},
      {"texts that are no UTF-8", MakeMo({{"Reset", "\xc3\x28"}})},
  };
  for (const auto& c : cases)
    EXPECT_FALSE(MoCatalog::Parse(c.bytes)) << c.what;
  EXPECT_TRUE(MoCatalog::Parse(good));
}

TEST(LanguageFolders, FromLocaleNames) {
  const struct {
    const char* locale;
    std::vector<std::string> folders;
  } cases[] = {
      {"de_DE.UTF-8", {"de_DE", "de"}},
      {"pt_BR", {"pt_BR", "pt"}},
      {"sr_RS@latin", {"sr_RS", "sr"}},
      {"ja", {"ja"}},
      {"C", {}},
      {"POSIX", {}},
      {"C.UTF-8", {}},
      {"", {}},
  };
  for (const auto& c : cases)
    EXPECT_EQ(LanguageFolders(c.locale), c.folders) << c.locale;
}

// The first language with a readable catalog wins; a missing or damaged one, an unknown
// language and a name that leaves the folder give no catalog (English), never an error.
TEST(LoadCatalog, FallsBackToEnglish) {
  fake::TempFolder dir;
  auto write = [&](const std::string& name, const std::string& content) {
    std::filesystem::create_directories(std::filesystem::path(dir / name).parent_path());
    dir.Write(name, content);
  };
  write("locale/de/LC_MESSAGES/vantrel.mo", MakeMo(kGerman));
  write("locale/fr/LC_MESSAGES/vantrel.mo", "no catalog");
  write("outside/LC_MESSAGES/vantrel.mo", MakeMo(kGerman));
  const std::string folder = dir / "locale/";
  const std::optional<MoCatalog> german = LoadCatalog(folder, {"de_AT", "de"});
  ASSERT_TRUE(german);
  EXPECT_EQ(*german->Find(T_("Reset")), "Zurücksetzen");
  EXPECT_TRUE(LoadCatalog(folder, {"fr", "de"})) << "a damaged catalog gives way to the next";
  EXPECT_FALSE(LoadCatalog(folder, {"fr"}));
  EXPECT_FALSE(LoadCatalog(folder, {"xx_YY", "xx"}));
  EXPECT_FALSE(LoadCatalog(folder, {}));
  EXPECT_FALSE(LoadCatalog(dir / "nowhere/", {"de"}));
  EXPECT_FALSE(LoadCatalog(folder, {"../outside"}));
}

}  // namespace
}  // namespace vantrel

namespace vantrel {
namespace {

// The catalogs the build compiled from po/, read as the Windows layer reads them: a few texts
// of each language, the words of two meanings included.
TEST(ShippedCatalogs, TranslateTheMenu) {
  const struct {
    const char* language;
    const char* reset;
    const char* alarmOn;
    const char* slideShowOff;
    const char* onTop;
    const char* custom;
  } cases[] = {
      {"de", "Zurücksetzen", "Ein", "Aus", "Immer im Vordergrund", "Eigene ({1})"},
      {"fr", "Réinitialiser", "Activée", "Désactivé", "Toujours au premier plan",
       "Personnalisé ({1})"},
      {"es", "Restablecer", "Activada", "Desactivada", "Siempre encima", "Personalizado ({1})"},
      {"it", "Azzera", "Attivo", "Disattivata", "Sempre in primo piano", "Personalizzato ({1})"},
      {"nl", "Terugzetten", "Aan", "Uit", "Altijd bovenop", "Aangepast ({1})"},
      {"pl", "Wyzeruj", "Włączony", "Wyłączony", "Zawsze na wierzchu", "Własny ({1})"},
      {"pt_BR", "Zerar", "Ligado", "Desligada", "Sempre no topo", "Personalizado ({1})"},
      {"ru", "Сбросить", "Включён", "Выключено", "Поверх всех окон", "Своё ({1})"},
      {"ja", "リセット", "オン", "オフ", "常に手前に表示", "カスタム ({1})"},
      {"zh_CN", "重置", "开启", "关闭", "总在最前", "自定义 ({1})"},
  };
  for (const auto& c : cases) {
    const std::optional<MoCatalog> catalog = LoadCatalog(VANTREL_LOCALE_DIR, {c.language});
    ASSERT_TRUE(catalog) << c.language << " in " << VANTREL_LOCALE_DIR;
    auto text = [&](const ShownText& t) {
      const std::string* found = catalog->Find(t);
      return found ? *found : std::string("(none)");
    };
    EXPECT_EQ(text(T_("Reset")), c.reset) << c.language;
    EXPECT_EQ(text(T_("alarm switch", "On")), c.alarmOn) << c.language;
    EXPECT_EQ(text(T_("slide show", "Off")), c.slideShowOff) << c.language;
    EXPECT_EQ(text(T_("On Top")), c.onTop) << c.language;
    EXPECT_EQ(text(T_("Custom ({1})")), c.custom) << c.language;
  }
}

}  // namespace
}  // namespace vantrel
