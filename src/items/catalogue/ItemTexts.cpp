/*
 * Builds the words shown for an item from localised texts and the item's own numbers.
 * ItemDescription picks the values that fit the item's kind, turns them into whole-number strings
 * and hands them to FormatText, which fills the numbered placeholders in one pass. ItemFullTitle
 * puts the word from QualityWord before the title. The one state kept between calls is the set of
 * tags whose mismatch was already logged.
 */
#include "items/catalogue/ItemTexts.h"

#include <cmath>
#include <set>
#include <vector>

#include "items/catalogue/ItemConfig.h"
#include "platform/log/Log.h"

namespace lf {
namespace {

void ReportMismatch(std::string_view tag) {
  // The set lives as long as the program, so a broken text that is shown again and again logs one
  // line. The transparent comparator lets find take the string_view without building a string.
  static std::set<std::string, std::less<>> reported;
  if (reported.find(tag) != reported.end()) return;
  reported.emplace(tag);
  Log::Info("Text format mismatch [" + std::string(tag) + "]");
}

std::string Integer(float value) {
  // Converting NaN or infinity to an integer is undefined, so those print as 0.
  if (!std::isfinite(value)) return "0";
  return std::to_string(static_cast<long long>(value));  // cut toward zero
}

// Nearest integer with exact halves to the even neighbour.
std::string RoundedEven(float value) {
  if (!std::isfinite(value)) return "0";
  return std::to_string(static_cast<long long>(std::nearbyint(static_cast<double>(value))));
}

}  // namespace

std::string FormatText(std::string_view format, std::initializer_list<std::string_view> args, std::string_view tag) {
  const std::vector<std::string_view> arguments(args);
  std::string out;
  out.reserve(format.size() + 8);
  for (std::size_t i = 0; i < format.size(); ++i) {
    const char c = format[i];
    if (c == '{' && i + 1 < format.size() && format[i + 1] == '{') {
      out += '{';
      ++i;
      continue;
    }
    if (c == '}' && i + 1 < format.size() && format[i + 1] == '}') {
      out += '}';
      ++i;
      continue;
    }
    if (c == '{') {
      std::size_t j = i + 1;
      std::size_t index = 0;
      bool digits = false;
      // At most five digits are read, which keeps index from overflowing; a sixth digit then
      // stands where '}' is expected and counts as a mismatch.
      while (j < format.size() && format[j] >= '0' && format[j] <= '9' && j - i < 6) {
        index = index * 10 + static_cast<std::size_t>(format[j] - '0');
        digits = true;
        ++j;
      }
      if (!digits || j >= format.size() || format[j] != '}' || index >= arguments.size()) {
        ReportMismatch(tag);
        return std::string(format);
      }
      out += arguments[index];
      // Lands on the closing brace, and the loop's own ++i steps past it.
      i = j;
      continue;
    }
    if (c == '}') {
      ReportMismatch(tag);
      return std::string(format);
    }
    out += c;
  }
  return out;
}

std::string ItemTitle(const ItemConfig& item, const TextLookup& text) { return text(item.id + ".title"); }

std::string ItemDescription(const ItemConfig& item, const TextLookup& text) {
  const std::string tag = item.id + ".description";
  const std::string format = text(tag);
  if (item.equipment) {
    const EquipmentConfig& e = *item.equipment;
    switch (item.kind) {
      case ItemKind::Weapon:
        // Damage 7 at speed 1.5 gives "7" and, from 10.5, "10".
        return FormatText(format, {Integer(e.damage), RoundedEven(e.damage * e.speed)}, tag);
      case ItemKind::Armor:
        return FormatText(format, {Integer(e.armor)}, tag);
      case ItemKind::Shield:
        return FormatText(format, {Integer(e.block * 100.0f)}, tag);
      default:
        break;
    }
  }
  switch (item.kind) {
    case ItemKind::HealthPotion:
      return FormatText(format, {Integer(item.supply.hitPoints)}, tag);
    case ItemKind::Food:
      return FormatText(format, {Integer(item.supply.energy)}, tag);
    case ItemKind::Bandage:
      return FormatText(format, {Integer(item.supply.hitPointsRate * 100.0f), Integer(item.supply.time)}, tag);
    default:
      return FormatText(format, {}, tag);
  }
}

std::string QualityWord(const ItemConfig& item, ItemQuality quality, const TextLookup& text) {
  const std::string qualityTag(QualityName(quality));
  const std::string formTag = item.id + ".qualityForm";
  const std::string form = text(formTag);
  // A lookup without a text returns the tag itself, so equality means absent. With form "f" a
  // Violet item tries "Violet.f" and falls back to "Violet".
  if (form != formTag) {
    const std::string formWordTag = qualityTag + "." + form;
    std::string word = text(formWordTag);
    if (word != formWordTag) return word;
  }
  return text(qualityTag);
}

std::string ItemFullTitle(const ItemConfig& item, ItemQuality quality, const TextLookup& text) {
  const std::string title = ItemTitle(item, text);
  // Coins and supplies roll a quality for their colour only: the word belongs to graded equipment.
  if (quality == ItemQuality::White || !item.equipment) return title;
  return QualityWord(item, quality, text) + " " + title;
}

}  // namespace lf
