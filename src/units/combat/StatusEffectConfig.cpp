/*
 * Reads a status effect from JSON, reporting values that could not work, and spreads a total over
 * an effect's ticks.
 */
#include "units/combat/StatusEffectConfig.h"

namespace lf {

StatusEffectConfig StatusEffectConfig::Init(float totalValue) const {
  StatusEffectConfig copy = *this;
  // A total of 30 over 5 ticks gives 6 a tick. The type and time are copied unchanged, and the
  // original config is not altered.
  copy.value = count > 0 ? totalValue / static_cast<float>(count) : 0.0f;
  return copy;
}

StatusEffectConfig StatusEffectConfig::Read(const JsonReader& reader) {
  StatusEffectConfig config;
  // An absent effect is valid and yields the default None, with no field checks.
  if (reader.IsNull()) return config;
  const std::string type = reader.String("type", "none");
  if (type == "stun") {
    config.type = StatusEffectType::Stun;
  } else if (type == "heal") {
    config.type = StatusEffectType::Heal;
  } else if (type == "poison") {
    config.type = StatusEffectType::Poison;
  } else if (type != "none") {
    reader.FieldError("type", "expected \"none\", \"stun\", \"heal\" or \"poison\", got \"" + type + "\"");
  }
  config.time = reader.Float("time", 0.0f);
  config.count = reader.Int("count", 0);
  config.value = reader.Float("value", 0.0f);
  // A real effect needs a time above 0, while None may leave it at 0; only a negative time is
  // wrong there.
  if (config.type != StatusEffectType::None && config.time <= 0.0f) {
    reader.FieldError("time", "must be above 0 (an effect of no time would end at once)");
  } else if (config.time < 0.0f) {
    reader.FieldError("time", "must not be negative");
  }
  // A stun does not tick, so a count of 0 is accepted for it.
  if (config.ticks() && config.count <= 0) reader.FieldError("count", "must be above 0 for heal and poison");
  if (config.count < 0) reader.FieldError("count", "must not be negative");
  if (config.value < 0.0f) reader.FieldError("value", "must not be negative (poison takes and heal gives health by its type)");
  return config;
}

}  // namespace lf
