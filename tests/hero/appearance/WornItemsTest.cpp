// Worn items on the hero's model: a helmet hides the hair until it comes off, body armour colours
// the torso's clothes until it comes off, hand slots hold their piece; all through the slots on the model.
#include "hero/appearance/AppearanceFixture.h"
#include "hero/appearance/HeroViewSlot.h"

namespace lf {
namespace {

using test::AppearanceTest;

// Follows gear from the record to the model. Wearing equips the record before MakeHero, so heroes
// start out dressed; tests then change the gear through UnequipSlot, Equip or wear and look at the
// slot's view, the hair node and the clothes' colours. After each change a frame runs before the
// model is checked. Unarmoured heroes of the same skin supply the colours that must come back.
class WornItemsTest : public AppearanceTest {
 protected:
  static constexpr int HEAD = 0, MAIN_HAND = 1, BODY = 3;

  // Body type 1 with a braid, wearing what `items` lists (name and slot), in that order.
  Data::Hero Wearing(std::initializer_list<std::pair<const char*, int>> items) {
    Data::Hero data;
    data.energy = 100.0f;
    data.skin = {1, 0, 0, 1, 0};
    // AddItem returns the cell that Equip needs. The backpack starts empty, so the first item
    // listed is items[0], which the breaking test relies on.
    for (const auto& [name, slot] : items) data.Equip(data.inventory.AddItem(name, 0.0f, "", false), slot);
    return data;
  }
  static Node& HairNode(HeroController& hero) { return *hero.node().Find("Model/Body/Head/Hair"); }
};

TEST_F(WornItemsTest, AHelmetHidesTheHairAndTakingItOffShowsItAgain) {
  Data::Hero data = Wearing({{"ItemHelmetIron", HEAD}});
  HeroController& hero = MakeHero(data);
  Node* helmet = hero.slotView(HEAD);
  ASSERT_NE(helmet, nullptr);
  // HeadSlot and Hair are both children of Head, so hiding the hair leaves the helmet visible.
  EXPECT_EQ(helmet->parent(), hero.node().Find("Model/Body/Head/HeadSlot"));
  EXPECT_FALSE(Shown(&HairNode(hero))) << "the braid is under the helmet";
  EXPECT_TRUE(Shown(Find(hero.node(), "EyeLeft"))) << "the face stays";

  hero.UnequipSlot(HEAD);
  runtime_.Run(1);
  EXPECT_TRUE(Shown(&HairNode(hero)));
  // Checks the braid itself, since a visible hair node could also be empty.
  EXPECT_TRUE(Shown(Find(HairNode(hero), "HairBraid0")));
  EXPECT_EQ(hero.slotView(HEAD), nullptr);
  EXPECT_TRUE(FindAll(hero.node(), "ItemWornHelmetIron").empty()) << "the helmet's model is gone";
}

TEST_F(WornItemsTest, AHelmetThatBreaksShowsTheHairAgain) {
  Data::Hero data = Wearing({{"ItemHelmetIron", HEAD}});
  // Condition rises with wear, so 0.999 is a helmet about to break. It is set before MakeHero, and
  // the helmet must still be on when the hero appears.
  data.inventory.items[0]->condition = 0.999f;
  HeroController& hero = MakeHero(data);
  ASSERT_FALSE(Shown(&HairNode(hero)));
  hero.inventory().ApplyDamageOnItem(0, 1.0f);  // the blow that breaks it
  runtime_.Run(1);
  EXPECT_EQ(hero.slotView(HEAD), nullptr);
  EXPECT_TRUE(Shown(&HairNode(hero)));
}

TEST_F(WornItemsTest, ASecondHelmetReplacesTheFirstAndTheHairStaysHidden) {
  Data::Hero data = Wearing({{"ItemHelmetIron", HEAD}});
  HeroController& hero = MakeHero(data);
  const int cell = data.inventory.AddItem("ItemHelmetSteel", 0.0f, "", false);
  // The record and the model are changed in two steps: this equips the steel helmet in the data,
  // and the hero's Equip then puts it on the model. Nothing is unequipped in between, so that call
  // has to remove the iron one itself, without letting the hair reappear.
  data.Equip(cell, HEAD);
  hero.Equip(HEAD, *hero.inventory().resources().FindItemByName("ItemHelmetSteel"), *data.inventory.items[cell]);
  runtime_.Run(1);
  EXPECT_TRUE(FindAll(hero.node(), "ItemWornHelmetIron").empty());
  EXPECT_EQ(FindAll(hero.node(), "ItemWornHelmetSteel").size(), 1u);
  EXPECT_FALSE(Shown(&HairNode(hero)));
}

TEST_F(WornItemsTest, BodyArmourColoursTheClothesAndTakingItOffRestoresThem) {
  Data::Hero bare = Wearing({});
  Node& plain = MakeHero(bare).node();
  // Read from a second, unarmoured hero of the same skin, because the armoured one wears its
  // armour from the start and does not show its own colours beforehand.
  const glm::vec4 own = ColorOf(plain, "ClothTorso");
  const glm::vec4 skirt = ColorOf(plain, "Skirt");

  Data::Hero data = Wearing({{"ItemArmorIron", BODY}});
  HeroController& hero = MakeHero(data);
  Node* armor = hero.slotView(BODY);
  ASSERT_NE(armor, nullptr);
  const glm::vec4 iron = ColorOf(*armor, "Torso");
  EXPECT_EQ(ColorOf(hero.node(), "ClothTorso"), iron);
  // The body type's own skirt, sleeves and sash still show whose hero this is.
  EXPECT_EQ(ColorOf(hero.node(), "Skirt"), skirt);
  EXPECT_NE(ColorOf(hero.node(), "Sleeve"), iron);
  EXPECT_NE(ColorOf(hero.node(), "Sash"), iron);

  hero.UnequipSlot(BODY);
  runtime_.Run(1);
  EXPECT_EQ(ColorOf(hero.node(), "ClothTorso"), own);
}

TEST_F(WornItemsTest, ASkinAppliedUnderArmourKeepsTheArmoursColourOnTheNewClothes) {
  Data::Hero data = Wearing({{"ItemArmorIron", BODY}});
  HeroController& hero = MakeHero(data);
  const glm::vec4 iron = ColorOf(*hero.slotView(BODY), "Torso");
  // The clothes are replaced while the armour stays on, so its colour must reach pieces that were
  // not there when it was put on.
  hero.node().GetComponent<HeroSkinController>()->Init({0, 0, 0, 0, 0});  // the broad build
  runtime_.Run(1);
  EXPECT_EQ(ColorOf(hero.node(), "ClothShoulderLeft"), iron);
  hero.UnequipSlot(BODY);
  runtime_.Run(1);
  Data::Hero bare = Wearing({});
  // Wearing gives body type 1, so the reference hero is switched to the broad build. The colour
  // restored must be that of the new clothes, not one remembered from the slender ones.
  bare.skin = {0, 0, 0, 0, 0};
  EXPECT_EQ(ColorOf(hero.node(), "ClothShoulderLeft"), ColorOf(MakeHero(bare).node(), "ClothShoulderLeft"));
}

TEST_F(WornItemsTest, AWeaponHangsInTheHandSlotAtItsOrigin) {
  Data::Hero data = Wearing({{"ItemSwordIron", MAIN_HAND}});
  HeroController& hero = MakeHero(data);
  Node* sword = hero.slotView(MAIN_HAND);
  ASSERT_NE(sword, nullptr);
  Node* anchor = hero.node().Find("Model/Body/ArmRight/HandRightSlot");
  EXPECT_EQ(sword->parent(), anchor);
  EXPECT_TRUE(anchor->GetComponent<HeroViewSlot>()->Contains(sword));
  // With no offset of its own, the weapon's place in the hand is decided by the slot node alone.
  EXPECT_EQ(sword->localPosition(), glm::vec3(0.0f));
  EXPECT_EQ(sword->layer(), anchor->layer());
  hero.UnequipSlot(MAIN_HAND);
  runtime_.Run(1);
  // The slot component and the model are checked separately: the slot must forget the sword, and
  // the sword's node must be gone as well.
  EXPECT_TRUE(anchor->GetComponent<HeroViewSlot>()->isEmpty());
  EXPECT_TRUE(FindAll(hero.node(), "ItemWornSwordIron").empty());
}

}  // namespace
}  // namespace lf
