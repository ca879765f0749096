#include "game/Gameplay/Levels/TiledMap.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <cmath>
#include <locale>
#include <map>
#include <pugixml.hpp>
#include <sstream>
#include <tuple>

#include "game/Data/ContentError.h"
#include "game/Data/ContentLimits.h"

namespace Gameplay::Levels {
namespace {

namespace Limits = Data::ContentLimits;

// Object coordinates further out than this many cells cannot be turned into a
// cell number safely; no object of a map of the allowed size lies there.
constexpr long long kMaxCells = 1 << 20;

std::string Lower(std::string_view text) {
  std::string out(text);
  std::transform(out.begin(), out.end(), out.begin(),
                 [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  return out;
}

std::string_view Trim(std::string_view s) {
  auto space = [](char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; };
  while (!s.empty() && space(s.front())) s.remove_prefix(1);
  while (!s.empty() && space(s.back())) s.remove_suffix(1);
  return s;
}

// A decimal integer, white space around it allowed.
bool ParseInt(std::string_view text, int& out) {
  std::string_view s = Trim(text);
  if (!s.empty() && s.front() == '+') s.remove_prefix(1);
  if (s.empty()) return false;
  auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), out);
  return ec == std::errc() && end == s.data() + s.size();
}

// A decimal number with a point, whatever the machine's locale.
bool ParseFloat(std::string_view text, float& out) {
  std::string_view s = Trim(text);
  if (!s.empty() && s.front() == '+') s.remove_prefix(1);
  if (s.empty()) return false;
  auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), out);
  return ec == std::errc() && end == s.data() + s.size() && std::isfinite(out);
}

// The text of a node and all of its descendants, in document order. Walks the
// tree without recursion, so a hostile file nested a million deep cannot
// exhaust the stack.
void AppendText(const pugi::xml_node& root, std::string& out) {
  pugi::xml_node node = root.first_child();
  while (node) {
    if (node.type() == pugi::node_pcdata || node.type() == pugi::node_cdata) out += node.value();
    if (node.type() == pugi::node_element && node.first_child()) {
      node = node.first_child();
      continue;
    }
    while (node && node != root && !node.next_sibling()) node = node.parent();
    if (!node || node == root) break;
    node = node.next_sibling();
  }
}

std::string Quote(std::string_view s) {
  return "\"" + std::string(s) + "\"";
}

}  // namespace

// Walks one document, throwing at the first problem or collecting them all.
class TiledMapReader {
 public:
  TiledMapReader(std::string_view text, std::size_t tilePictures, std::string_view source,
                 std::vector<std::string>* problems)
      : m_text(text), m_tilePictures(tilePictures), m_source(source), m_problems(problems) {}

  TiledMap Read() {
    if (m_text.size() > Limits::kMaxMapBytes)
      throw Data::ContentError(m_source + ": the map file is " + std::to_string(m_text.size()) +
                               " bytes long; a map may be at most " +
                               std::to_string(Limits::kMaxMapBytes) + " bytes");
    // Line starts, found once: every message can then name its line quickly.
    for (std::size_t k = 0; k < m_text.size(); ++k) {
      if (m_text[k] == '\n') m_lineEnds.push_back(k);
      if (m_text[k] == '\0')
        throw Data::ContentError(m_source + ": line " + std::to_string(m_lineEnds.size() + 1) +
                                 ": holds a NUL byte; the file is broken (a map is text)");
    }
    pugi::xml_document doc;
    pugi::xml_parse_result parsed = doc.load_buffer(m_text.data(), m_text.size());
    if (!parsed) {
      throw Data::ContentError(m_source + ": line " + std::to_string(LineAt(parsed.offset)) +
                               ": not valid XML: " + parsed.description());
    }

    pugi::xml_node mapNode;
    std::vector<pugi::xml_node> layers;
    std::vector<pugi::xml_node> groups;
    for (pugi::xml_node top : doc.children()) {
      if (top.type() != pugi::node_element) continue;
      if (std::string_view(top.name()) == "map") mapNode = top;
      for (pugi::xml_node child : top.children()) {
        if (child.type() != pugi::node_element) continue;
        std::string_view name = child.name();
        if (name == "layer") layers.push_back(child);
        if (name == "objectgroup") groups.push_back(child);
      }
    }

    if (!Guard([&] { ReadMapElement(mapNode); })) return std::move(m_map);
    if (!Guard([&] {
          if (layers.size() > static_cast<std::size_t>(Limits::kMaxLayers))
            Fail(mapNode, "<map>",
                 "has " + std::to_string(layers.size()) + " tile layers; a map may have at most " +
                     std::to_string(Limits::kMaxLayers));
          if (groups.size() > static_cast<std::size_t>(Limits::kMaxObjectGroups))
            Fail(mapNode, "<map>",
                 "has " + std::to_string(groups.size()) +
                     " object groups; a map may have at most " +
                     std::to_string(Limits::kMaxObjectGroups));
        }))
      return std::move(m_map);
    Guard([&] {
      if (layers.empty()) Fail(mapNode, "<map>", "has no tile layer; a map needs at least one");
    });
    Guard([&] {
      if (groups.empty()) Fail(mapNode, "<map>", "has no object group; a map needs at least one");
    });

    std::map<int, int> seenIds;  // id -> line of its first layer
    for (pugi::xml_node layer : layers) Guard([&] { ReadLayer(layer, seenIds); });
    std::stable_sort(m_map.m_layers.begin(), m_map.m_layers.end(),
                     [](const auto& a, const auto& b) { return a.id < b.id; });

    for (pugi::xml_node group : groups) Guard([&] { ReadGroup(group); });
    Guard([&] { CheckHazardCounts(mapNode); });
    return std::move(m_map);
  }

 private:
  void ReadMapElement(pugi::xml_node mapNode) {
    if (!mapNode) throw Data::ContentError(m_source + ": no <map> element; not a Tiled map");
    if (std::string_view(mapNode.attribute("infinite").value()) == "1")
      Fail(mapNode, "<map>", "is an infinite map; save it as a fixed-size map");
    int width = PositiveAttribute(mapNode, "width");
    int height = PositiveAttribute(mapNode, "height");
    int tileWidth = PositiveAttribute(mapNode, "tilewidth");
    int tileHeight = PositiveAttribute(mapNode, "tileheight");
    if (width > Limits::kMaxMapSide || height > Limits::kMaxMapSide)
      Fail(mapNode, "<map>",
           std::to_string(width) + " x " + std::to_string(height) +
               " cells is too large; a map may be at most " + std::to_string(Limits::kMaxMapSide) +
               " x " + std::to_string(Limits::kMaxMapSide));
    m_map.m_mapSize = {width, height};
    m_map.m_tileSize = {tileWidth, tileHeight};
  }

  int PositiveAttribute(pugi::xml_node node, const char* name) {
    pugi::xml_attribute attribute = node.attribute(name);
    int value = 0;
    if (!attribute) Fail(node, "<map>", "has no " + std::string(name) + " attribute");
    if (!ParseInt(attribute.value(), value) || value <= 0)
      Fail(node, "<map>",
           std::string(name) + " " + Quote(attribute.value()) + " is not a positive whole number");
    return value;
  }

  void ReadLayer(pugi::xml_node node, std::map<int, int>& seenIds) {
    pugi::xml_attribute idAttribute = node.attribute("id");
    std::string what = "<layer>";
    if (const char* name = node.attribute("name").value(); *name) what += " " + Quote(name);
    if (!idAttribute) Fail(node, what, "has no id attribute");
    TiledMap::Layer layer;
    if (!ParseInt(idAttribute.value(), layer.id))
      Fail(node, what, "id " + Quote(idAttribute.value()) + " is not a whole number");
    what = "layer id " + std::to_string(layer.id);
    if (layer.id < 1 || layer.id > Limits::kMaxLayerId)
      Fail(node, what,
           "is outside 1 to " + std::to_string(Limits::kMaxLayerId) +
               " (Tiled numbers layers from 1)");
    layer.line = LineOf(node);
    if (auto [it, fresh] = seenIds.emplace(layer.id, layer.line); !fresh)
      Fail(node, what, "repeats the id of the layer on line " + std::to_string(it->second));

    pugi::xml_node data = node.child("data");
    if (const char* encoding = data.attribute("encoding").value();
        data && *encoding && std::string_view(encoding) != "csv")
      Fail(data, what,
           "is saved in the " + Quote(encoding) +
               " encoding; save the map with the CSV tile layer format");

    std::string text;
    AppendText(node, text);
    const int width = m_map.m_mapSize.x;
    const long long cells = static_cast<long long>(width) * m_map.m_mapSize.y;
    std::string_view rest = text;
    for (;;) {
      std::size_t comma = rest.find(',');
      std::string_view piece = rest.substr(0, comma);
      int number = 0;
      if (!ParseInt(piece, number)) {
        std::size_t index = layer.tiles.size();
        Fail(data ? data : node, what,
             "tile number " + std::to_string(index + 1) + " " + Quote(Trim(piece)) +
                 " is not a whole number");
      }
      layer.tiles.push_back(number);
      if (static_cast<long long>(layer.tiles.size()) > cells) break;
      if (comma == std::string_view::npos) break;
      rest.remove_prefix(comma + 1);
    }
    if (const long long count = static_cast<long long>(layer.tiles.size()); count != cells) {
      std::string got =
          count > cells ? "more than " + std::to_string(cells) : std::to_string(count);
      Fail(data ? data : node, what,
           "has " + got + " tile numbers; a " + std::to_string(width) + " x " +
               std::to_string(m_map.m_mapSize.y) + " map needs " + std::to_string(cells));
    }
    int outOfRange = 0;
    std::string first;
    for (std::size_t k = 0; k < layer.tiles.size(); ++k) {
      int number = layer.tiles[k];
      if (number >= 0 && static_cast<std::size_t>(number) <= m_tilePictures) continue;
      if (outOfRange++ == 0) {
        first = "tile number " + std::to_string(number) + " at row " + std::to_string(k / width) +
                ", column " + std::to_string(k % width) +
                (number < 0 ? " is not a tile"
                            : " has no picture (there are " + std::to_string(m_tilePictures) +
                                  " tile pictures)");
      }
    }
    if (outOfRange > 0)
      Fail(data ? data : node, what,
           first + (outOfRange > 1 ? " (and " + std::to_string(outOfRange - 1) + " more)" : ""));
    const long long drawn =
        std::count_if(layer.tiles.begin(), layer.tiles.end(), [](int n) { return n != 0; });
    m_tileCount += drawn;
    if (m_tileCount > Limits::kMaxTiles && m_tileCount - drawn <= Limits::kMaxTiles)
      Fail(node, what,
           "brings the map to " + std::to_string(m_tileCount) + " tiles; a map may have at most " +
               std::to_string(Limits::kMaxTiles) +
               " tiles (cells that are not empty) over all its layers");

    // Only the first property decides; a later "gen_colliders" does not count.
    pugi::xml_node first_property = node.child("properties").first_child();
    while (first_property && first_property.type() != pugi::node_element)
      first_property = first_property.next_sibling();
    if (first_property && std::string_view(first_property.name()) == "property" &&
        Lower(first_property.attribute("name").value()) == "gen_colliders") {
      std::string value = Lower(first_property.attribute("value").value());
      if (value != "true" && value != "false")
        Fail(first_property, what,
             "gen_colliders value " + Quote(first_property.attribute("value").value()) +
                 " is not true or false");
      layer.colliders = value == "true";
    }
    m_map.m_layers.push_back(std::move(layer));
  }

  void ReadGroup(pugi::xml_node node) {
    std::string name = Lower(node.attribute("name").value());
    std::string what = "object group " + Quote(name);
    if (name == "props") return;
    if (name == "holes" || name == "contracts" || name == "player") {
      std::vector<Engine::Vector3Int> cells = Positions(node, what);
      (name == "holes"       ? m_map.m_holes
       : name == "contracts" ? m_map.m_contracts
                             : m_map.m_player) = std::move(cells);
      return;
    }
    if (name == "doors" || name == "spikes") {
      bool doors = name == "doors";
      const char* firstName = doors ? "time_open" : "time_active";
      const char* secondName = doors ? "time_closed" : "time_inactive";
      std::vector<Engine::Vector3Int> cells = Positions(node, what);
      // Paired by order over the whole group, not per object.
      std::vector<float> firsts, seconds;
      for (pugi::xml_node object : node.children()) {
        if (object.type() != pugi::node_element) continue;
        pugi::xml_node properties = object.child("properties");
        if (!properties) continue;
        for (pugi::xml_node property : properties.children("property")) {
          std::string propertyName = Lower(property.attribute("name").value());
          if (propertyName != firstName && propertyName != secondName) continue;
          float value = 0;
          if (!ParseFloat(property.attribute("value").value(), value))
            Fail(property, what,
                 propertyName + " " + Quote(property.attribute("value").value()) +
                     " is not a number (write it with a point, like 2.5)");
          (propertyName == firstName ? firsts : seconds).push_back(value);
        }
      }
      if (firsts.size() != seconds.size() || firsts.size() != cells.size()) {
        Fail(node, what,
             "has " + std::to_string(cells.size()) +
                 (cells.size() == 1 ? " object, " : " objects, ") + std::to_string(firsts.size()) +
                 " " + firstName + " and " + std::to_string(seconds.size()) + " " + secondName +
                 " values; every " + (doors ? "door" : "spike trap") +
                 " needs both, and nothing else may sit in the group");
      }
      std::vector<TiledMap::TimedObject> records;
      for (std::size_t k = 0; k < firsts.size(); ++k) {
        const float a = firsts[k], b = seconds[k];
        if (a < 0 || b < 0 || a > Limits::kMaxHazardSeconds || b > Limits::kMaxHazardSeconds ||
            !(a + b >= Limits::kMinHazardCycle))
          Fail(node, what,
               "object " + std::to_string(k + 1) + ": " + firstName + " " + Number(a) + " and " +
                   secondName + " " + Number(b) + " must each lie within 0 to " +
                   Number(Limits::kMaxHazardSeconds) + " seconds and together be at least " +
                   Number(Limits::kMinHazardCycle));
        records.push_back({a, b, cells[k]});
      }
      (doors ? m_map.m_doors : m_map.m_spikes) = std::move(records);
      return;
    }
    m_map.m_invalidGroups.push_back(name);
  }

  // Each hazard costs the frame something (its collider, its clock); many on
  // one cell are none a pupil can tell apart.
  void CheckHazardCounts(pugi::xml_node mapNode) {
    std::map<std::tuple<int, int, int>, int> perCell;
    int total = 0;
    auto count = [&](const Engine::Vector3Int& c) {
      ++total;
      int& n = perCell[{c.x, c.y, c.z}];
      if (++n == Limits::kMaxHazardsPerCell + 1)
        Fail(mapNode, "<map>",
             "has more than " + std::to_string(Limits::kMaxHazardsPerCell) +
                 " doors, spike traps and holes on the cell (" + std::to_string(c.x) + ", " +
                 std::to_string(c.y) + ")");
    };
    for (const auto& door : m_map.m_doors) count(door.cell);
    for (const auto& spike : m_map.m_spikes) count(spike.cell);
    for (const auto& hole : m_map.m_holes) count(hole);
    if (total > Limits::kMaxHazards)
      Fail(mapNode, "<map>",
           "has " + std::to_string(total) +
               " doors, spike traps and holes; a map may have at most " +
               std::to_string(Limits::kMaxHazards));
  }

  static std::string Number(float v) {
    std::ostringstream out;
    out.imbue(std::locale::classic());
    out << v;
    return out.str();
  }

  std::vector<Engine::Vector3Int> Positions(pugi::xml_node group, const std::string& what) {
    std::vector<Engine::Vector3Int> cells;
    int index = 0;
    for (pugi::xml_node object : group.children()) {
      if (object.type() != pugi::node_element) continue;
      if (++index > Limits::kMaxObjectsPerGroup)
        Fail(group, what,
             "has more than " + std::to_string(Limits::kMaxObjectsPerGroup) +
                 " objects; a group may have at most " +
                 std::to_string(Limits::kMaxObjectsPerGroup));
      std::string where = what + ", " + Describe(object, index);
      float x = 0, y = 0;
      for (const char* axis : {"x", "y"}) {
        pugi::xml_attribute attribute = object.attribute(axis);
        if (!attribute)
          Fail(object, where,
               std::string("has no ") + axis + " attribute; only objects may sit in a group");
        if (!ParseFloat(attribute.value(), axis[0] == 'x' ? x : y))
          Fail(object, where,
               std::string(axis) + " " + Quote(attribute.value()) + " is not a number");
      }
      float columnQuotient = x / static_cast<float>(m_map.m_tileSize.x);
      float rowQuotient = y / static_cast<float>(m_map.m_tileSize.y);
      if (std::fabs(columnQuotient) > kMaxCells || std::fabs(rowQuotient) > kMaxCells)
        Fail(object, where, "lies far outside the map");
      cells.push_back(
          m_map.ObjectCell(static_cast<int>(columnQuotient), static_cast<int>(rowQuotient)));
    }
    return cells;
  }

  static std::string Describe(pugi::xml_node object, int index) {
    std::string out = "object " + std::to_string(index);
    if (std::string_view(object.name()) != "object") out += " <" + std::string(object.name()) + ">";
    if (const char* id = object.attribute("id").value(); *id)
      out += " (id " + std::string(id) + ")";
    return out;
  }

  [[noreturn]] void Fail(pugi::xml_node node, const std::string& what, const std::string& problem) {
    std::string message = m_source + ": ";
    if (int line = LineOf(node); line > 0) message += "line " + std::to_string(line) + ": ";
    throw Data::ContentError(message + what + " " + problem);
  }

  // Runs one reading step; when collecting, a problem is recorded and false
  // returned, else the problem travels on.
  template <class F>
  bool Guard(F&& step) {
    if (!m_problems) {
      step();
      return true;
    }
    try {
      step();
      return true;
    } catch (const Data::ContentError& e) {
      m_problems->push_back(e.what());
      return false;
    }
  }

  int LineOf(pugi::xml_node node) const { return node ? LineAt(node.offset_debug()) : 0; }
  int LineAt(std::ptrdiff_t offset) const {
    if (offset < 0) return 0;
    std::size_t end = std::min(static_cast<std::size_t>(offset), m_text.size());
    // Line breaks before `end`.
    return 1 + static_cast<int>(std::lower_bound(m_lineEnds.begin(), m_lineEnds.end(), end) -
                                m_lineEnds.begin());
  }

  std::string_view m_text;
  std::size_t m_tilePictures;
  std::string m_source;
  std::vector<std::string>* m_problems;
  std::vector<std::size_t> m_lineEnds;  // offsets of the line breaks, in order
  long long m_tileCount = 0;            // tiles (not empty) of the layers read so far
  TiledMap m_map;
};

TiledMap TiledMap::Parse(std::string_view text, std::size_t tilePictures, std::string_view source) {
  return TiledMapReader(text, tilePictures, source, nullptr).Read();
}

TiledMap TiledMap::ParseAll(std::string_view text, std::size_t tilePictures,
                            std::string_view source, std::vector<std::string>& problems) {
  return TiledMapReader(text, tilePictures, source, &problems).Read();
}

Engine::Vector3Int TiledMap::TileCell(int row, int column) const {
  const int w = m_mapSize.x, h = m_mapSize.y;
  return {column - w / 2, h - 2 - row - h / 2, 0};
}

Engine::Vector3Int TiledMap::ObjectCell(int column, int row) const {
  const int w = m_mapSize.x, h = m_mapSize.y;
  return {column - w / 2, h - 1 - row - h / 2, 0};
}

bool TiledMap::ContainsCell(Engine::Vector3Int cell) const {
  const int w = m_mapSize.x, h = m_mapSize.y;
  return cell.z == 0 && cell.x >= -(w / 2) && cell.x <= w - 1 - w / 2 && cell.y >= -1 - h / 2 &&
         cell.y <= h - 2 - h / 2;
}

}  // namespace Gameplay::Levels
