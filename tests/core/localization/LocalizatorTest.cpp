/*
 * Checks how texts are found by tag in the chosen language, on a runtime whose content and stored
 * settings are prepared by each test. The first lookup brings up the Localizator from its
 * template, so a different starting state must be in place before that call. The language id then
 * travels between the component and the store, and a tag without a usable text comes back as
 * itself. The last test works on plain LocalizatorData and needs no runtime.
 */
#include <gtest/gtest.h>

#include "core/localization/Localizator.h"
#include "core/scenes/CoreComponents.h"
#include "platform/log/Log.h"
#include "platform/scene/RuntimeTestFixture.h"

namespace lf {
namespace {

class LocalizatorTest : public ::testing::Test, public test::RuntimeFixture {
 protected:
  LocalizatorTest() {
    // The template below names the component type by text, so the type must be registered before
    // the template is used.
    RegisterCoreComponents(registry_);
    WriteContent("templates/Localizator.json", R"({"components": [{"type": "Localizator",
        "languages": [{"tag": "English", "id": 0}, {"tag": "Русский", "id": 1}]}]})");
    // A language id is the position in values. The second field has no entry at 1, which gives the
    // tests a missing translation.
    WriteContent("localization/a.json", R"({"name": "a", "fields": [
        {"tag": "yes", "values": ["Yes", "Да"]},
        {"tag": "only.english", "values": ["Only"]}]})");
  }
  std::string Text(std::string_view tag) { return Localizator::GetTextByTag(runtime(), tag); }
};

TEST_F(LocalizatorTest, LooksUpTheCurrentLanguageAndFallsBackToTheTag) {
  EXPECT_EQ(Text("yes"), "Yes");  // nothing stored: English
  EXPECT_EQ(Text("unknown.tag"), "unknown.tag");
  EXPECT_EQ(Localizator::Find(runtime())->node().name(), "Localizator");
}

TEST_F(LocalizatorTest, StoredLanguageIsReadAtInitAndMissingTranslationsShowTheTag) {
  store_.SetInt(Localizator::LANGUAGE_KEY, 1);
  EXPECT_EQ(Text("yes"), "Да");
  // The gap shows the tag, not the English "Only".
  EXPECT_EQ(Text("only.english"), "only.english");
}

TEST_F(LocalizatorTest, StoredLanguageOutsideTheKnownOnesFallsBackToTheFirst) {
  // Known ids are 0 and 1, so 2 lies just past them, -1 below and the last one far outside.
  for (int stored : {2, -1, 1 << 30}) {
    store_.SetInt(Localizator::LANGUAGE_KEY, stored);
    Localizator* localizator = Localizator::Find(runtime());
    ASSERT_NE(localizator, nullptr);
    // The component may already exist from an earlier pass, so Init is called by hand to read the
    // store again. Each pass leaves language 1 selected, and the 0 expected next must come from
    // this call.
    localizator->Init();
    EXPECT_EQ(localizator->language(), 0) << stored;
    EXPECT_EQ(Text("yes"), "Yes") << stored;
    EXPECT_TRUE(localizator->SetLanguage(1)) << stored;  // a real choice is still stored
    EXPECT_EQ(Text("yes"), "Да") << stored;
  }
}

TEST_F(LocalizatorTest, SetLanguageRefusesTheCurrentAndUnknownIds) {
  Localizator* localizator = Localizator::Find(runtime());
  ASSERT_NE(localizator, nullptr);
  EXPECT_FALSE(localizator->SetLanguage(0));
  // A refused choice writes nothing, so the key stays absent.
  EXPECT_FALSE(store_.HasKey(Localizator::LANGUAGE_KEY));
  EXPECT_FALSE(localizator->SetLanguage(7));
  EXPECT_EQ(localizator->language(), 0);
  EXPECT_TRUE(localizator->SetLanguage(1));
  EXPECT_EQ(store_.GetInt(Localizator::LANGUAGE_KEY), 1);
  EXPECT_EQ(Text("yes"), "Да");
}

TEST_F(LocalizatorTest, SurvivesSceneLoadsAndIsFoundAgain) {
  WriteContent("scenes/Other.json", R"({"objects": []})");
  Localizator* first = Localizator::Find(runtime());
  ASSERT_TRUE(runtime().LoadSceneNow("Other"));
  EXPECT_EQ(Localizator::Find(runtime()), first);
}

TEST_F(LocalizatorTest, WithoutATemplateEveryLookupIsItsTagAndNothingIsLogged) {
  // The template has to go before the first lookup, which would otherwise use it.
  std::filesystem::remove(content_.path() / "templates/Localizator.json");
  LogCapture log;
  EXPECT_EQ(Text("yes"), "yes");
  EXPECT_EQ(Text("yes"), "yes");
  EXPECT_TRUE(log.lines().empty());
}

TEST_F(LocalizatorTest, SwitchingAidStoresTheNextLanguageAndWraps) {
  Localizator* localizator = Localizator::Find(runtime());
  LogCapture log;
  localizator->SwitchLanguage();
  EXPECT_EQ(store_.GetInt(Localizator::LANGUAGE_KEY), 1);
  // With two languages the second switch goes from 1 back to 0.
  localizator->SwitchLanguage();
  EXPECT_EQ(store_.GetInt(Localizator::LANGUAGE_KEY), 0);
  EXPECT_TRUE(log.Contains("Language switched to Русский"));
  EXPECT_TRUE(log.Contains("Language switched to English"));
}

TEST(LocalizatorDataTest, AuthoringAids) {
  LocalizatorData data;
  // "yes" appears in both categories and "half" lacks its second text, which feeds the duplicate
  // and missing checks.
  data.categories.push_back({"menu", false, {{"yes", false, {"Yes", "Да"}}, {"half", false, {"Half"}}}});
  data.categories.push_back({"more", false, {{"yes", false, {"Yes again", "Да"}}}});
  EXPECT_EQ(data.DumpFields(), "yes;Yes;Да\nhalf;Half;\nyes;Yes again;Да\n");
  EXPECT_EQ(data.MissingTexts(), (std::vector<std::string>{"menu->half"}));
  EXPECT_EQ(data.DuplicateTags(), (std::vector<std::string>{"yes"}));
  // The replacement contains the searched word. "Yes" becomes "Yes, Yes" just once, so inserted
  // text is not searched again.
  data.ReplaceText("Yes", "Yes, Yes");
  EXPECT_EQ(data.categories[0].fields[0].values[0], "Yes, Yes");
  EXPECT_EQ(data.categories[1].fields[0].values[0], "Yes, Yes again");
}

}  // namespace
}  // namespace lf
