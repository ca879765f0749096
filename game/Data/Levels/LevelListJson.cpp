#include "game/Data/Levels/LevelListJson.h"
#include "game/Data/Levels/LevelRules.h"

#include <algorithm>
#include <cctype>
#include <cfloat>
#include <cmath>
#include <cstdint>
#include <limits>
#include <nlohmann/json.hpp>

#include "game/Data/ContentError.h"
#include "game/Data/ContentLimits.h"

namespace Data::Levels {
namespace {

using Json = nlohmann::ordered_json;

bool EqualsIgnoreCase(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i)
    if (std::tolower(static_cast<unsigned char>(a[i])) !=
        std::tolower(static_cast<unsigned char>(b[i])))
      return false;
  return true;
}

// The value under `key`: the exact key first, else the first key that differs
// only in letter case. Null counts as missing.
const Json* Find(const Json& object, std::string_view key) {
  const Json* found = nullptr;
  if (auto it = object.find(key); it != object.end()) {
    found = &*it;
  } else {
    for (auto item = object.begin(); item != object.end(); ++item) {
      if (EqualsIgnoreCase(item.key(), key)) {
        found = &item.value();
        break;
      }
    }
  }
  return (found && !found->is_null()) ? found : nullptr;
}

std::string KindOf(const Json& value) {
  if (value.is_string()) return "the text " + value.dump();
  if (value.is_boolean()) return std::string("the value ") + (value.get<bool>() ? "true" : "false");
  if (value.is_array()) return "an array";
  if (value.is_object()) return "an object";
  return "the value " + value.dump();
}

// Walks one level list, throwing at the first problem or collecting them.
class Reader {
 public:
  Reader(std::string_view source, std::vector<std::string>* problems,
         std::vector<std::string>* levelProblems = nullptr)
      : m_source(source), m_problems(problems), m_levelProblems(levelProblems) {}

  LevelCollection Read(std::string_view text) {
    if (text.size() > ContentLimits::kMaxLevelListBytes)
      throw ContentError(m_source + ": the level list is " + std::to_string(text.size()) +
                         " bytes long; it may be at most " +
                         std::to_string(ContentLimits::kMaxLevelListBytes) + " bytes");
    if (std::size_t nul = text.find('\0'); nul != std::string_view::npos) {
      long line =
          1 + std::count(text.begin(), text.begin() + static_cast<std::ptrdiff_t>(nul), '\n');
      throw ContentError(m_source + ": line " + std::to_string(line) +
                         ": holds a NUL byte; the file is broken (a level list is text)");
    }
    Json root;
    try {
      root = Json::parse(text.begin(), text.end());
    } catch (const Json::exception& e) {
      // Syntax errors and numbers no double holds (1e400) alike.
      std::string what = e.what();
      // "[json.exception.parse_error.101] parse error at line 2, ..." -> "parse error at ..."
      if (auto close = what.find("] "); close != std::string::npos) what = what.substr(close + 2);
      throw ContentError(m_source + ": not valid JSON: " + what);
    }
    if (!root.is_object())
      throw ContentError(m_source + ": the level list must be a JSON object, not " + KindOf(root));

    LevelCollection collection;
    const Json* levels = Find(root, "levels");
    if (!levels)
      throw ContentError(m_source + ": key \"levels\" is missing; the level list needs its " +
                         "array of levels");
    if (!levels->is_array())
      throw ContentError(m_source + ": key \"levels\" must be an array of levels, not " +
                         KindOf(*levels));
    if (levels->size() > ContentLimits::kMaxLevels)
      throw ContentError(m_source + ": key \"levels\" holds " + std::to_string(levels->size()) +
                         " levels; a level list may hold at most " +
                         std::to_string(ContentLimits::kMaxLevels));
    for (std::size_t i = 0; i < levels->size(); ++i) {
      m_where = "level " + std::to_string(i + 1) + " (levels[" + std::to_string(i) + "])";
      if (!m_levelProblems) {
        collection.levels.push_back(ReadLevel((*levels)[i]));
        continue;
      }
      // One level's problem leaves that level empty, and the others as read.
      try {
        collection.levels.push_back(ReadLevel((*levels)[i]));
        m_levelProblems->emplace_back();
      } catch (const ContentError& e) {
        collection.levels.emplace_back();
        m_levelProblems->push_back(e.what());
      }
    }

    m_where.clear();
    if (const Json* movement = Find(root, "playerMovementData")) {
      Guard("playerMovementData", [&] {
        if (!movement->is_object())
          Fail("playerMovementData", "must be an object, not " + KindOf(*movement));
        PlayerMovementData data;
        data.maxSpeedMagnitude = FloatAt(*movement, "maxSpeedMagnitude", "playerMovementData.");
        data.movementForce = FloatAt(*movement, "movementForce", "playerMovementData.");
        data.linearDrag = FloatAt(*movement, "linearDrag", "playerMovementData.");
        data.minimumMagnitudeAccelerometer =
            FloatAt(*movement, "minimumMagnitudeAccelerometer", "playerMovementData.");
        data.accelerometerSensitivity =
            FloatAt(*movement, "accelerometerSensitivity", "playerMovementData.");
        // What the ball's rigid body and mover cannot work with.
        for (const auto& broken : LevelRules::Check(data)) Fail(broken.key, broken.problem);
        collection.playerMovementData = data;
      });
    }
    return collection;
  }

 private:
  LevelData ReadLevel(const Json& level) {
    LevelData data;
    if (!level.is_object()) {
      Guard("", [&] { Fail("", "a level must be an object, not " + KindOf(level)); });
      return data;
    }
    Guard("mapXmlDownloadLink", [&] {
      if (const Json* v = Find(level, "mapXmlDownloadLink")) {
        if (!v->is_string()) Fail("mapXmlDownloadLink", "must be text, not " + KindOf(*v));
        data.mapXmlDownloadLink = v->get<std::string>();
      }
    });
    if (const Json* goal = Find(level, "moneyGoal")) {
      data.moneyGoal = ReadFee(*goal, "moneyGoal");
    }
    data.timeToStartIncreaseGoal = FloatAt(level, "timeToStartIncreaseGoal", "");
    data.timeBetweenGoalIncrease = FloatAt(level, "timeBetweenGoalIncrease", "");
    data.levelDurationInSeconds = FloatAt(level, "levelDurationInSeconds", "");
    data.maxConcurrentContracts = IntAt(level, "maxConcurrentContracts", "");

    const Json* contracts = Find(level, "levelContracts");
    Guard("levelContracts", [&] {
      if (!contracts)
        Fail("levelContracts", "is missing; a level needs at least one contract kind");
      if (!contracts->is_array())
        Fail("levelContracts", "must be an array of contract kinds, not " + KindOf(*contracts));
      if (contracts->empty())
        Fail("levelContracts", "is empty; a level needs at least one contract kind");
    });
    if (contracts && contracts->is_array()) {
      for (std::size_t k = 0; k < contracts->size(); ++k)
        data.levelContracts.push_back(
            ReadFee((*contracts)[k], "levelContracts[" + std::to_string(k) + "]"));
    }
    if (const Json* first = Find(level, "firstContracts")) {
      Guard("firstContracts", [&] {
        if (!first->is_array())
          Fail("firstContracts",
               "must be an array of contract kinds' places in levelContracts, not " +
                   KindOf(*first));
        if (static_cast<long long>(first->size()) > data.maxConcurrentContracts)
          Fail("firstContracts", "names " + std::to_string(first->size()) +
                                     " contracts; the level starts with maxConcurrentContracts " +
                                     std::to_string(data.maxConcurrentContracts));
        for (std::size_t k = 0; k < first->size(); ++k) {
          const Json& kind = (*first)[k];
          const std::string key = "firstContracts[" + std::to_string(k) + "]";
          if (!kind.is_number_integer() || kind.get<long long>() < 0 ||
              kind.get<long long>() >= static_cast<long long>(data.levelContracts.size()))
            Fail(key, "must be the place of a kind in levelContracts, 0 to " +
                          std::to_string(data.levelContracts.size() - 1) + ", not " + kind.dump());
          data.firstContracts.push_back(static_cast<std::int32_t>(kind.get<long long>()));
        }
      });
    }
    for (auto [name, field] :
         {std::pair{"teaches", &data.teaches}, std::pair{"warnsAgainst", &data.warnsAgainst}}) {
      Guard(name, [&, name = name, field = field] {
        if (const Json* v = Find(level, name)) {
          if (!v->is_string()) Fail(name, "must be the name of a habit, not " + KindOf(*v));
          *field = v->get<std::string>();
        }
      });
    }
    return data;
  }

  FeeData ReadFee(const Json& fee, const std::string& key) {
    FeeData data;
    bool isObject = true;
    Guard(key, [&] {
      if (!fee.is_object()) {
        isObject = false;
        Fail(key, "an interest rule must be an object, not " + KindOf(fee));
      }
    });
    if (!isObject) return data;
    Guard(key + ".type", [&] {
      const Json* type = Find(fee, "type");
      if (!type) return;
      std::optional<FeeType> parsed;
      if (type->is_string()) {
        parsed = FeeTypeFromName(type->get<std::string>());
      } else if (type->is_number_unsigned()) {
        if (type->get<std::uint64_t>() <= 1) parsed = FeeTypeFromNumber(type->get<long long>());
      } else if (type->is_number_integer()) {
        parsed = FeeTypeFromNumber(type->get<long long>());
      }
      if (!parsed)
        Fail(key + ".type",
             "unknown fee type " + type->dump() + " (expected \"simple\", \"compound\", 0 or 1)");
      data.type = *parsed;
    });
    data.initialValue = FloatAt(fee, "initialValue", key + ".");
    data.interestRate = FloatAt(fee, "interestRate", key + ".");
    return data;
  }

  float FloatAt(const Json& object, const char* name, const std::string& prefix) {
    float out = 0;
    std::string key = prefix + name;
    Guard(key, [&] {
      const Json* v = Find(object, name);
      if (!v) return;
      if (!v->is_number()) Fail(key, "must be a number, not " + KindOf(*v));
      double d = v->get<double>();
      if (!std::isfinite(d) || std::fabs(d) > FLT_MAX)
        Fail(key, "the number " + v->dump() + " is too large");
      out = static_cast<float>(d);
    });
    return out;
  }

  std::int32_t IntAt(const Json& object, const char* name, const std::string& prefix) {
    std::int32_t out = 0;
    std::string key = prefix + name;
    Guard(key, [&] {
      const Json* v = Find(object, name);
      if (!v) return;
      if (!v->is_number()) Fail(key, "must be a whole number, not " + KindOf(*v));
      constexpr double kMin = std::numeric_limits<std::int32_t>::min();
      constexpr double kMax = std::numeric_limits<std::int32_t>::max();
      if (v->is_number_unsigned()) {
        if (v->get<std::uint64_t>() > static_cast<std::uint64_t>(kMax))
          Fail(key, "the number " + v->dump() + " is too large");
        out = static_cast<std::int32_t>(v->get<std::uint64_t>());
        return;
      }
      if (v->is_number_integer()) {
        long long n = v->get<long long>();
        if (n < kMin || n > kMax) Fail(key, "the number " + v->dump() + " is too large");
        out = static_cast<std::int32_t>(n);
        return;
      }
      double d = v->get<double>();
      if (!std::isfinite(d) || d != std::trunc(d))
        Fail(key, "must be a whole number, not " + v->dump());
      if (d < kMin || d > kMax) Fail(key, "the number " + v->dump() + " is too large");
      out = static_cast<std::int32_t>(d);
    });
    return out;
  }

  [[noreturn]] void Fail(const std::string& key, const std::string& problem) {
    std::string message = m_source + ": ";
    if (!m_where.empty()) message += m_where + ": ";
    if (!key.empty()) message += "key \"" + key + "\" ";
    message += problem;
    throw ContentError(message);
  }

  // Runs one field's reading; when collecting, a problem is recorded and the
  // reading goes on with the next field.
  template <class F>
  void Guard(const std::string&, F&& read) {
    if (!m_problems) {
      read();
      return;
    }
    try {
      read();
    } catch (const ContentError& e) {
      m_problems->push_back(e.what());
    }
  }

  std::string m_source;
  std::vector<std::string>* m_problems;
  std::vector<std::string>* m_levelProblems;
  std::string m_where;
};

// Written numbers are the 32-bit values the records hold, so they appear in
// their shortest form (0.1, not 0.10000000149011612) with ".0" on whole numbers.
using OutJson = nlohmann::basic_json<nlohmann::ordered_map, std::vector, std::string, bool,
                                     std::int64_t, std::uint64_t, float>;

OutJson FeeToJson(const FeeData& fee) {
  OutJson j = OutJson::object();
  j["type"] = FeeTypeJsonName(fee.type);
  j["initialValue"] = fee.initialValue;
  j["interestRate"] = fee.interestRate;
  return j;
}

}  // namespace

LevelCollection LevelListJson::Parse(std::string_view json, std::string_view source) {
  return Reader(source, nullptr).Read(json);
}

LevelCollection LevelListJson::ParseAll(std::string_view json, std::string_view source,
                                        std::vector<std::string>& problems) {
  return Reader(source, &problems).Read(json);
}

LevelCollection LevelListJson::ParseLevels(std::string_view json, std::string_view source,
                                           std::vector<std::string>& levelProblems) {
  levelProblems.clear();
  return Reader(source, nullptr, &levelProblems).Read(json);
}

std::string LevelListJson::Write(const LevelCollection& collection) {
  OutJson root = OutJson::object();
  OutJson levels = OutJson::array();
  for (const LevelData& level : collection.levels) {
    OutJson j = OutJson::object();
    j["mapXmlDownloadLink"] = level.mapXmlDownloadLink;
    j["moneyGoal"] = FeeToJson(level.moneyGoal);
    j["timeToStartIncreaseGoal"] = level.timeToStartIncreaseGoal;
    j["timeBetweenGoalIncrease"] = level.timeBetweenGoalIncrease;
    j["levelDurationInSeconds"] = level.levelDurationInSeconds;
    j["maxConcurrentContracts"] = level.maxConcurrentContracts;
    OutJson contracts = OutJson::array();
    for (const FeeData& fee : level.levelContracts) contracts.push_back(FeeToJson(fee));
    j["levelContracts"] = std::move(contracts);
    if (!level.firstContracts.empty()) j["firstContracts"] = level.firstContracts;
    if (!level.teaches.empty()) j["teaches"] = level.teaches;
    if (!level.warnsAgainst.empty()) j["warnsAgainst"] = level.warnsAgainst;
    levels.push_back(std::move(j));
  }
  root["levels"] = std::move(levels);
  if (collection.playerMovementData) {
    const PlayerMovementData& m = *collection.playerMovementData;
    OutJson j = OutJson::object();
    j["maxSpeedMagnitude"] = m.maxSpeedMagnitude;
    j["movementForce"] = m.movementForce;
    j["linearDrag"] = m.linearDrag;
    j["minimumMagnitudeAccelerometer"] = m.minimumMagnitudeAccelerometer;
    j["accelerometerSensitivity"] = m.accelerometerSensitivity;
    root["playerMovementData"] = std::move(j);
  }
  return root.dump(2);
}

}  // namespace Data::Levels
