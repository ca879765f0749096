#include "screenflow/SaveSystem/Serialization/BinaryFormatter.h"

#include <bit>
#include <cstring>
#include <deque>
#include <limits>
#include <memory>
#include <set>

namespace Core::SaveSystem::Serialization {

namespace {

bool IsValidPrimitive(std::uint8_t type) {
  return type >= 1 && type <= 16 && type != 4;
}

bool IsOffsetArray(BinaryArrayType type) {
  return type == BinaryArrayType::SingleOffset || type == BinaryArrayType::JaggedOffset ||
         type == BinaryArrayType::RectangularOffset;
}

// Fewest bytes a raw value of `type` takes; lets the reader check an array's
// length against what is left before it allocates.
std::size_t MinimumSize(PrimitiveType type) {
  switch (type) {
    case PrimitiveType::Int16:
    case PrimitiveType::UInt16:
      return 2;
    case PrimitiveType::Int32:
    case PrimitiveType::UInt32:
    case PrimitiveType::Single:
      return 4;
    case PrimitiveType::Int64:
    case PrimitiveType::UInt64:
    case PrimitiveType::Double:
    case PrimitiveType::TimeSpan:
    case PrimitiveType::DateTime:
      return 8;
    default:
      return 1;
  }
}

// ---------------------------------------------------------------------------
// Writer

class Writer {
 public:
  explicit Writer(const NrbfGraph& graph) : m_graph(graph) {}

  std::string Write() {
    Validate();
    U8(RecordType::SerializedStreamHeader);
    I32(m_graph.rootId);
    I32(-1);  // header id
    I32(1);   // major version
    I32(0);   // minor version
    m_pending.push_back(m_graph.rootId);
    while (!m_pending.empty()) {
      const std::int32_t id = m_pending.front();
      m_pending.pop_front();
      if (!m_written.insert(id).second) continue;
      WriteObject(id, *m_graph.Find(id));
    }
    U8(RecordType::MessageEnd);
    return std::move(m_out);
  }

 private:
  [[noreturn]] static void Refuse(const std::string& what) {
    throw std::invalid_argument("cannot write the object graph: " + what);
  }

  void Validate() const {
    if (!m_graph.Root()) Refuse("no root object " + std::to_string(m_graph.rootId));
    for (const auto& entry : m_graph.objects) {
      // Named copies, not a structured binding: clang 14 cannot capture those.
      const auto id = entry.first;
      const auto& object = entry.second;
      auto checkValue = [&](const NrbfValue& v) {
        if (auto* ref = std::get_if<NrbfReference>(&v))
          if (!m_graph.Find(ref->id))
            Refuse("object " + std::to_string(id) + " refers to missing object " +
                   std::to_string(ref->id));
        if (auto* p = std::get_if<NrbfPrimitive>(&v)) CheckPrimitive(*p);
      };
      if (auto* c = std::get_if<NrbfClass>(&object)) {
        if (c->name.empty()) Refuse("class object " + std::to_string(id) + " has no name");
        for (const NrbfMember& m : c->members) checkValue(m.value);
      } else if (auto* a = std::get_if<NrbfArray>(&object)) {
        if (a->lengths.empty()) Refuse("array " + std::to_string(id) + " has no dimension");
        std::size_t count = 1;
        for (std::int32_t n : a->lengths) {
          if (n < 0) Refuse("array " + std::to_string(id) + " has a negative length");
          count *= static_cast<std::size_t>(n);
        }
        if (count != a->elements.size())
          Refuse("array " + std::to_string(id) + " lengths do not match its elements");
        for (const NrbfValue& e : a->elements) {
          checkValue(e);
          if (a->elementType == BinaryType::Primitive) {
            auto* p = std::get_if<NrbfPrimitive>(&e);
            if (!p || p->type != a->primitiveType)
              Refuse("primitive array " + std::to_string(id) + " holds another kind of element");
          } else if (a->elementType == BinaryType::String) {
            const NrbfObject* target = m_graph.Resolve(e);
            if (!std::holds_alternative<NrbfNull>(e) &&
                !(target && std::holds_alternative<std::string>(*target)))
              Refuse("string array " + std::to_string(id) + " holds something else");
          } else if (a->elementType != BinaryType::Object) {
            Refuse("array " + std::to_string(id) + " has an unsupported element type");
          }
        }
      }
    }
  }

  static void CheckPrimitive(const NrbfPrimitive& p) {
    auto inRange = [&](std::int64_t lo, std::int64_t hi) {
      return p.integer >= lo && p.integer <= hi;
    };
    bool ok = true;
    switch (p.type) {
      case PrimitiveType::Byte:
        ok = p.unsignedInteger <= 0xFF;
        break;
      case PrimitiveType::UInt16:
        ok = p.unsignedInteger <= 0xFFFF;
        break;
      case PrimitiveType::UInt32:
        ok = p.unsignedInteger <= 0xFFFFFFFFu;
        break;
      case PrimitiveType::SByte:
        ok = inRange(-128, 127);
        break;
      case PrimitiveType::Int16:
        ok = inRange(-32768, 32767);
        break;
      case PrimitiveType::Int32:
        ok = inRange(std::numeric_limits<std::int32_t>::min(),
                     std::numeric_limits<std::int32_t>::max());
        break;
      case PrimitiveType::Char:
        ok = !p.text.empty() && p.text.size() <= 4;
        break;
      default:
        ok = IsValidPrimitive(static_cast<std::uint8_t>(p.type));
        break;
    }
    if (!ok)
      Refuse("a primitive of type " + std::to_string(static_cast<int>(p.type)) +
             " holds a value that does not fit it");
  }

  void U8(std::uint8_t v) { m_out.push_back(static_cast<char>(v)); }
  void U8(RecordType t) { U8(static_cast<std::uint8_t>(t)); }
  void U8(BinaryType t) { U8(static_cast<std::uint8_t>(t)); }
  void U8(PrimitiveType t) { U8(static_cast<std::uint8_t>(t)); }
  void Le(std::uint64_t v, int bytes) {
    for (int i = 0; i < bytes; ++i) U8(static_cast<std::uint8_t>(v >> (8 * i)));
  }
  void I32(std::int32_t v) { Le(static_cast<std::uint32_t>(v), 4); }
  // A length-prefixed string: the UTF-8 byte count in 7-bit groups, low first.
  void String(const std::string& s) {
    if (s.size() > static_cast<std::size_t>(std::numeric_limits<std::int32_t>::max()))
      Refuse("a string is too long");
    std::uint32_t n = static_cast<std::uint32_t>(s.size());
    while (n >= 0x80) {
      U8(static_cast<std::uint8_t>(n | 0x80));
      n >>= 7;
    }
    U8(static_cast<std::uint8_t>(n));
    m_out += s;
  }

  void RawPrimitive(const NrbfPrimitive& p) {
    const auto integer = static_cast<std::uint64_t>(p.integer);
    switch (p.type) {
      case PrimitiveType::Boolean:
        U8(p.boolean ? 1 : 0);
        break;
      case PrimitiveType::Byte:
        Le(p.unsignedInteger, 1);
        break;
      case PrimitiveType::UInt16:
        Le(p.unsignedInteger, 2);
        break;
      case PrimitiveType::UInt32:
        Le(p.unsignedInteger, 4);
        break;
      case PrimitiveType::UInt64:
        Le(p.unsignedInteger, 8);
        break;
      case PrimitiveType::SByte:
        Le(integer, 1);
        break;
      case PrimitiveType::Int16:
        Le(integer, 2);
        break;
      case PrimitiveType::Int32:
        Le(integer, 4);
        break;
      case PrimitiveType::Int64:
      case PrimitiveType::TimeSpan:
      case PrimitiveType::DateTime:
        Le(integer, 8);
        break;
      case PrimitiveType::Single:
        Le(std::bit_cast<std::uint32_t>(static_cast<float>(p.real)), 4);
        break;
      case PrimitiveType::Double:
        Le(std::bit_cast<std::uint64_t>(p.real), 8);
        break;
      case PrimitiveType::Char:
        m_out += p.text;
        break;
      case PrimitiveType::Decimal:
        String(p.text);
        break;
      default:
        Refuse("unsupported primitive type");
    }
  }

  std::int32_t LibraryId(const std::string& library) {
    if (auto it = m_libraryIds.find(library); it != m_libraryIds.end()) return it->second;
    std::int32_t id = m_nextLibraryId;
    auto taken = [&](std::int32_t candidate) {
      if (m_graph.objects.count(candidate)) return true;
      for (auto& [name, used] : m_libraryIds)
        if (used == candidate) return true;
      return false;
    };
    while (taken(id)) ++id;
    m_nextLibraryId = id + 1;
    m_libraryIds[library] = id;
    U8(RecordType::BinaryLibrary);
    I32(id);
    String(library);
    return id;
  }

  struct MemberType {
    BinaryType type;
    PrimitiveType primitive = PrimitiveType::Boolean;
    std::string className;
    std::int32_t libraryId = 0;

    static MemberType Of(BinaryType type, PrimitiveType primitive = PrimitiveType::Boolean,
                         std::string className = {}, std::int32_t libraryId = 0) {
      return {type, primitive, std::move(className), libraryId};
    }
  };

  MemberType TypeOf(const NrbfValue& value) {
    if (auto* p = std::get_if<NrbfPrimitive>(&value))
      return MemberType::Of(BinaryType::Primitive, p->type);
    const NrbfObject* target = m_graph.Resolve(value);
    if (!target) return MemberType::Of(BinaryType::Object);
    if (std::holds_alternative<std::string>(*target)) return MemberType::Of(BinaryType::String);
    if (auto* c = std::get_if<NrbfClass>(target)) {
      if (c->library.empty())
        return MemberType::Of(BinaryType::SystemClass, PrimitiveType::Boolean, c->name);
      return MemberType::Of(BinaryType::Class, PrimitiveType::Boolean, c->name,
                            LibraryId(c->library));
    }
    const auto& a = std::get<NrbfArray>(*target);
    if (a.lengths.size() != 1) return MemberType::Of(BinaryType::Object);
    if (a.elementType == BinaryType::Primitive)
      return MemberType::Of(BinaryType::PrimitiveArray, a.primitiveType);
    if (a.elementType == BinaryType::String) return MemberType::Of(BinaryType::StringArray);
    return MemberType::Of(BinaryType::ObjectArray);
  }

  void AdditionalInfo(const MemberType& t) {
    switch (t.type) {
      case BinaryType::Primitive:
      case BinaryType::PrimitiveArray:
        U8(t.primitive);
        break;
      case BinaryType::SystemClass:
        String(t.className);
        break;
      case BinaryType::Class:
        String(t.className);
        I32(t.libraryId);
        break;
      default:
        break;
    }
  }

  // Slots that hold records: consecutive nulls are written as one run.
  void Records(const std::vector<const NrbfValue*>& values) {
    for (std::size_t i = 0; i < values.size();) {
      if (std::holds_alternative<NrbfNull>(*values[i])) {
        std::size_t run = 1;
        while (i + run < values.size() && std::holds_alternative<NrbfNull>(*values[i + run])) ++run;
        if (run == 1) {
          U8(RecordType::ObjectNull);
        } else if (run < 256) {
          U8(RecordType::ObjectNullMultiple256);
          U8(static_cast<std::uint8_t>(run));
        } else {
          U8(RecordType::ObjectNullMultiple);
          I32(static_cast<std::int32_t>(run));
        }
        i += run;
        continue;
      }
      Record(*values[i]);
      ++i;
    }
  }

  void Record(const NrbfValue& value) {
    if (auto* p = std::get_if<NrbfPrimitive>(&value)) {
      U8(RecordType::MemberPrimitiveTyped);
      U8(p->type);
      RawPrimitive(*p);
      return;
    }
    const std::int32_t id = std::get<NrbfReference>(value).id;
    const NrbfObject& target = *m_graph.Find(id);
    if (std::holds_alternative<std::string>(target) && !m_written.count(id)) {
      m_written.insert(id);
      WriteObject(id, target);  // strings go inline where first referenced
      return;
    }
    U8(RecordType::MemberReference);
    I32(id);
    if (!m_written.count(id)) m_pending.push_back(id);
  }

  void WriteObject(std::int32_t id, const NrbfObject& object) {
    if (auto* s = std::get_if<std::string>(&object)) {
      U8(RecordType::BinaryObjectString);
      I32(id);
      String(*s);
    } else if (auto* c = std::get_if<NrbfClass>(&object)) {
      WriteClass(id, *c);
    } else {
      WriteArray(id, std::get<NrbfArray>(object));
    }
  }

  void WriteClass(std::int32_t id, const NrbfClass& c) {
    // Library records come before the class record that names them.
    std::vector<MemberType> types;
    types.reserve(c.members.size());
    for (const NrbfMember& m : c.members) types.push_back(TypeOf(m.value));
    const bool system = c.library.empty();
    const std::int32_t libraryId = system ? 0 : LibraryId(c.library);

    U8(system ? RecordType::SystemClassWithMembersAndTypes : RecordType::ClassWithMembersAndTypes);
    I32(id);
    String(c.name);
    I32(static_cast<std::int32_t>(c.members.size()));
    for (const NrbfMember& m : c.members) String(m.name);
    for (const MemberType& t : types) U8(t.type);
    for (const MemberType& t : types) AdditionalInfo(t);
    if (!system) I32(libraryId);

    std::vector<const NrbfValue*> run;
    for (std::size_t i = 0; i < c.members.size(); ++i) {
      if (types[i].type == BinaryType::Primitive) {
        Records(run);
        run.clear();
        RawPrimitive(std::get<NrbfPrimitive>(c.members[i].value));
      } else {
        run.push_back(&c.members[i].value);
      }
    }
    Records(run);
  }

  void WriteArray(std::int32_t id, const NrbfArray& a) {
    std::vector<const NrbfValue*> elements;
    elements.reserve(a.elements.size());
    for (const NrbfValue& e : a.elements) elements.push_back(&e);
    if (a.lengths.size() == 1) {
      if (a.elementType == BinaryType::Primitive) {
        U8(RecordType::ArraySinglePrimitive);
        I32(id);
        I32(a.lengths[0]);
        U8(a.primitiveType);
        for (const NrbfValue& e : a.elements) RawPrimitive(std::get<NrbfPrimitive>(e));
        return;
      }
      U8(a.elementType == BinaryType::String ? RecordType::ArraySingleString
                                             : RecordType::ArraySingleObject);
      I32(id);
      I32(a.lengths[0]);
      Records(elements);
      return;
    }
    U8(RecordType::BinaryArray);
    I32(id);
    U8(static_cast<std::uint8_t>(BinaryArrayType::Rectangular));
    I32(static_cast<std::int32_t>(a.lengths.size()));
    for (std::int32_t n : a.lengths) I32(n);
    U8(a.elementType);
    if (a.elementType == BinaryType::Primitive) {
      U8(a.primitiveType);
      for (const NrbfValue& e : a.elements) RawPrimitive(std::get<NrbfPrimitive>(e));
    } else {
      Records(elements);
    }
  }

  const NrbfGraph& m_graph;
  std::string m_out;
  std::set<std::int32_t> m_written;
  std::deque<std::int32_t> m_pending;
  std::map<std::string, std::int32_t> m_libraryIds;
  std::int32_t m_nextLibraryId = 1;
};

// ---------------------------------------------------------------------------
// Reader

class Reader {
 public:
  explicit Reader(std::string_view bytes) : m_bytes(bytes) {}

  NrbfGraph Read() {
    if (Record() != RecordType::SerializedStreamHeader) Fail("the stream has no header");
    m_graph.rootId = I32();
    I32();  // header id: unused
    const std::int32_t major = I32();
    const std::int32_t minor = I32();
    if (major != 1 || minor != 0)
      Fail("unsupported version " + std::to_string(major) + "." + std::to_string(minor));

    for (;;) {
      const RecordType type = Record();
      if (type == RecordType::MessageEnd) break;
      if (type == RecordType::BinaryLibrary) {
        Library();
        continue;
      }
      if (!IsObjectRecord(type)) Fail("unexpected record " + TypeText(type));
      ObjectRecord(type);
    }
    Finish();
    return std::move(m_graph);
  }

 private:
  struct Metadata {
    std::string name;
    bool system = true;
    std::int32_t libraryId = 0;
    std::vector<std::string> names;
    bool hasTypes = false;
    std::vector<BinaryType> types;
    std::vector<PrimitiveType> primitives;  // for Primitive members
  };

  [[noreturn]] void Fail(const std::string& what) const {
    throw NrbfFormatError("binary data is damaged at byte " + std::to_string(m_pos) + ": " + what);
  }
  static std::string TypeText(RecordType type) { return std::to_string(static_cast<int>(type)); }

  std::size_t Left() const { return m_bytes.size() - m_pos; }
  void Need(std::size_t n) const {
    if (Left() < n) Fail("the stream ends early");
  }
  std::uint8_t U8() {
    Need(1);
    return static_cast<std::uint8_t>(m_bytes[m_pos++]);
  }
  std::uint64_t Le(int bytes) {
    Need(static_cast<std::size_t>(bytes));
    std::uint64_t v = 0;
    for (int i = 0; i < bytes; ++i)
      v |= static_cast<std::uint64_t>(static_cast<std::uint8_t>(m_bytes[m_pos++])) << (8 * i);
    return v;
  }
  std::int32_t I32() { return static_cast<std::int32_t>(static_cast<std::uint32_t>(Le(4))); }
  // A count that must fit in what is left, `unit` bytes or more per item.
  std::size_t Count(std::size_t unit, const char* what) {
    const std::int32_t n = I32();
    if (n < 0) Fail(std::string("negative ") + what);
    if (static_cast<std::size_t>(n) > Left() / unit) Fail(std::string(what) + " too large");
    return static_cast<std::size_t>(n);
  }
  std::string String() {
    std::uint32_t length = 0;
    for (int shift = 0;; shift += 7) {
      if (shift > 28) Fail("string length is too long");
      const std::uint8_t b = U8();
      if (shift == 28 && (b & 0xF8) != 0) Fail("string length is too long");
      length |= static_cast<std::uint32_t>(b & 0x7F) << shift;
      if (!(b & 0x80)) break;
    }
    Need(length);
    std::string s(m_bytes.substr(m_pos, length));
    m_pos += length;
    return s;
  }
  RecordType Record() { return static_cast<RecordType>(U8()); }

  static bool IsObjectRecord(RecordType t) {
    switch (t) {
      case RecordType::ClassWithId:
      case RecordType::SystemClassWithMembers:
      case RecordType::ClassWithMembers:
      case RecordType::SystemClassWithMembersAndTypes:
      case RecordType::ClassWithMembersAndTypes:
      case RecordType::BinaryObjectString:
      case RecordType::BinaryArray:
      case RecordType::ArraySinglePrimitive:
      case RecordType::ArraySingleObject:
      case RecordType::ArraySingleString:
        return true;
      default:
        return false;
    }
  }

  PrimitiveType Primitive() {
    const std::uint8_t t = U8();
    if (!IsValidPrimitive(t)) Fail("bad primitive type " + std::to_string(t));
    return static_cast<PrimitiveType>(t);
  }
  BinaryType Binary() {
    const std::uint8_t t = U8();
    if (t > static_cast<std::uint8_t>(BinaryType::PrimitiveArray))
      Fail("bad member type " + std::to_string(t));
    return static_cast<BinaryType>(t);
  }

  NrbfPrimitive RawPrimitive(PrimitiveType type) {
    NrbfPrimitive p;
    p.type = type;
    auto sign = [](std::uint64_t v, int bytes) {
      const int shift = 64 - 8 * bytes;
      return static_cast<std::int64_t>(v << shift) >> shift;
    };
    switch (type) {
      case PrimitiveType::Boolean:
        p.boolean = U8() != 0;
        break;
      case PrimitiveType::Byte:
        p.unsignedInteger = Le(1);
        break;
      case PrimitiveType::UInt16:
        p.unsignedInteger = Le(2);
        break;
      case PrimitiveType::UInt32:
        p.unsignedInteger = Le(4);
        break;
      case PrimitiveType::UInt64:
        p.unsignedInteger = Le(8);
        break;
      case PrimitiveType::SByte:
        p.integer = sign(Le(1), 1);
        break;
      case PrimitiveType::Int16:
        p.integer = sign(Le(2), 2);
        break;
      case PrimitiveType::Int32:
        p.integer = sign(Le(4), 4);
        break;
      case PrimitiveType::Int64:
      case PrimitiveType::TimeSpan:
      case PrimitiveType::DateTime:
        p.integer = static_cast<std::int64_t>(Le(8));
        break;
      case PrimitiveType::Single:
        p.real = static_cast<double>(std::bit_cast<float>(static_cast<std::uint32_t>(Le(4))));
        break;
      case PrimitiveType::Double:
        p.real = std::bit_cast<double>(Le(8));
        break;
      case PrimitiveType::Char: {
        // One UTF-8 encoded character.
        const std::uint8_t lead =
            static_cast<std::uint8_t>(m_bytes.size() > m_pos ? m_bytes[m_pos] : 0);
        const std::size_t size = lead < 0x80         ? 1
                                 : (lead >> 5) == 6  ? 2
                                 : (lead >> 4) == 14 ? 3
                                 : (lead >> 3) == 30 ? 4
                                                     : 0;
        if (size == 0) Fail("bad character");
        Need(size);
        p.text = std::string(m_bytes.substr(m_pos, size));
        m_pos += size;
        break;
      }
      case PrimitiveType::Decimal:
        p.text = String();
        break;
      default:
        Fail("bad primitive type " + std::to_string(static_cast<int>(type)));
    }
    return p;
  }

  void CountValues(std::size_t n) {
    m_values += n;
    if (m_values > BinaryFormatter::kMaxValues) Fail("too many values");
  }

  void Library() {
    const std::int32_t id = I32();
    std::string name = String();
    if (!m_libraries.emplace(id, std::move(name)).second)
      Fail("library " + std::to_string(id) + " defined twice");
  }

  void Store(std::int32_t id, NrbfObject object) {
    if (id == 0) Fail("object id 0");
    if (!m_graph.objects.emplace(id, std::move(object)).second)
      Fail("object " + std::to_string(id) + " defined twice");
  }

  // One slot that holds a record: a value, a nested object, or part of a run
  // of nulls (`pendingNulls` carries the rest of the run to the next slots).
  NrbfValue Slot(std::size_t& pendingNulls) {
    if (pendingNulls > 0) {
      --pendingNulls;
      return NrbfNull{};
    }
    for (;;) {
      const RecordType type = Record();
      switch (type) {
        case RecordType::BinaryLibrary:
          Library();
          continue;
        case RecordType::ObjectNull:
          return NrbfNull{};
        case RecordType::ObjectNullMultiple256:
        case RecordType::ObjectNullMultiple: {
          const std::size_t n =
              type == RecordType::ObjectNullMultiple256 ? U8() : static_cast<std::size_t>(I32());
          if (n == 0 || n > BinaryFormatter::kMaxValues) Fail("bad run of nulls");
          pendingNulls = n - 1;
          return NrbfNull{};
        }
        case RecordType::MemberPrimitiveTyped:
          return RawPrimitive(Primitive());
        case RecordType::MemberReference: {
          const std::int32_t id = I32();
          m_references.push_back(id);
          return NrbfReference{id};
        }
        default:
          if (!IsObjectRecord(type)) Fail("unexpected record " + TypeText(type));
          return NrbfReference{ObjectRecord(type)};
      }
    }
  }

  // `count` record slots; a run of nulls must end inside them.
  std::vector<NrbfValue> Slots(std::size_t count) {
    std::vector<NrbfValue> values;
    values.reserve(count);
    std::size_t pendingNulls = 0;
    for (std::size_t i = 0; i < count; ++i) values.push_back(Slot(pendingNulls));
    if (pendingNulls > 0) Fail("a run of nulls goes past the end of its object");
    return values;
  }

  std::int32_t ObjectRecord(RecordType type) {
    if (++m_depth > BinaryFormatter::kMaxDepth) Fail("objects nested too deeply");
    std::int32_t id = 0;
    switch (type) {
      case RecordType::BinaryObjectString: {
        id = I32();
        CountValues(1);
        Store(id, String());
        break;
      }
      case RecordType::ClassWithId: {
        id = I32();
        const std::int32_t metadataId = I32();
        auto it = m_metadata.find(metadataId);
        if (it == m_metadata.end())
          Fail("class metadata " + std::to_string(metadataId) + " unknown");
        std::shared_ptr<const Metadata> metadata = it->second;
        ClassMembers(id, metadata);
        break;
      }
      case RecordType::SystemClassWithMembers:
      case RecordType::ClassWithMembers:
      case RecordType::SystemClassWithMembersAndTypes:
      case RecordType::ClassWithMembersAndTypes: {
        auto metadata = std::make_shared<Metadata>();
        id = I32();
        metadata->name = String();
        const std::size_t count = Count(1, "member count");
        metadata->names.reserve(count);
        for (std::size_t i = 0; i < count; ++i) metadata->names.push_back(String());
        metadata->hasTypes = type == RecordType::SystemClassWithMembersAndTypes ||
                             type == RecordType::ClassWithMembersAndTypes;
        if (metadata->hasTypes) {
          metadata->types.reserve(count);
          for (std::size_t i = 0; i < count; ++i) metadata->types.push_back(Binary());
          metadata->primitives.resize(count, PrimitiveType::Boolean);
          for (std::size_t i = 0; i < count; ++i)
            AdditionalInfo(metadata->types[i], metadata->primitives[i]);
        }
        metadata->system = type == RecordType::SystemClassWithMembers ||
                           type == RecordType::SystemClassWithMembersAndTypes;
        if (!metadata->system) metadata->libraryId = I32();
        if (!m_metadata.emplace(id, metadata).second)
          Fail("object " + std::to_string(id) + " defined twice");
        ClassMembers(id, metadata);
        break;
      }
      case RecordType::ArraySinglePrimitive: {
        id = I32();
        const std::int32_t length = I32();
        const PrimitiveType element = Primitive();
        if (length < 0 || static_cast<std::size_t>(length) > Left() / MinimumSize(element))
          Fail("bad array length");
        CountValues(static_cast<std::size_t>(length));
        std::vector<NrbfValue> values;
        values.reserve(static_cast<std::size_t>(length));
        for (std::int32_t i = 0; i < length; ++i) values.push_back(RawPrimitive(element));
        Store(id, NrbfArray::OfPrimitives(element, std::move(values)));
        break;
      }
      case RecordType::ArraySingleObject:
      case RecordType::ArraySingleString: {
        id = I32();
        const std::int32_t length = I32();
        // Runs of nulls let a few bytes stand for many elements; the value
        // limit bounds them.
        if (length < 0) Fail("bad array length");
        CountValues(static_cast<std::size_t>(length));
        NrbfArray array;
        array.elementType =
            type == RecordType::ArraySingleString ? BinaryType::String : BinaryType::Object;
        array.lengths = {length};
        array.elements = Slots(static_cast<std::size_t>(length));
        Store(id, std::move(array));
        break;
      }
      case RecordType::BinaryArray: {
        id = I32();
        const std::uint8_t arrayType = U8();
        if (arrayType > static_cast<std::uint8_t>(BinaryArrayType::RectangularOffset))
          Fail("bad array kind");
        const std::int32_t rank = I32();
        if (rank < 1 || rank > 32) Fail("bad array rank");
        NrbfArray array;
        std::size_t total = 1;
        for (std::int32_t r = 0; r < rank; ++r) {
          const std::int32_t n = I32();
          if (n < 0) Fail("bad array length");
          array.lengths.push_back(n);
          total *= static_cast<std::size_t>(n);
          if (total > BinaryFormatter::kMaxValues) Fail("too many values");
        }
        if (IsOffsetArray(static_cast<BinaryArrayType>(arrayType)))
          for (std::int32_t r = 0; r < rank; ++r) I32();  // lower bounds: kept out of the model
        const BinaryType element = Binary();
        PrimitiveType primitive = PrimitiveType::Boolean;
        AdditionalInfo(element, primitive);
        CountValues(total);
        if (element == BinaryType::Primitive) {
          if (total > Left() / MinimumSize(primitive)) Fail("bad array length");
          array.elementType = BinaryType::Primitive;
          array.primitiveType = primitive;
          array.elements.reserve(total);
          for (std::size_t i = 0; i < total; ++i) array.elements.push_back(RawPrimitive(primitive));
        } else {
          array.elementType =
              element == BinaryType::String ? BinaryType::String : BinaryType::Object;
          array.elements = Slots(total);
        }
        Store(id, std::move(array));
        break;
      }
      default:
        Fail("unexpected record " + TypeText(type));
    }
    --m_depth;
    return id;
  }

  void AdditionalInfo(BinaryType type, PrimitiveType& primitive) {
    switch (type) {
      case BinaryType::Primitive:
      case BinaryType::PrimitiveArray:
        primitive = Primitive();
        break;
      case BinaryType::SystemClass:
        String();
        break;
      case BinaryType::Class:
        String();
        I32();  // library id
        break;
      default:
        break;
    }
  }

  void ClassMembers(std::int32_t id, const std::shared_ptr<const Metadata>& metadata) {
    // Counted per object: records that reuse metadata cost a few bytes each.
    CountValues(metadata->names.size());
    NrbfClass object;
    object.name = metadata->name;
    object.members.reserve(metadata->names.size());
    std::size_t pendingNulls = 0;
    for (std::size_t i = 0; i < metadata->names.size(); ++i) {
      NrbfValue value = metadata->hasTypes && metadata->types[i] == BinaryType::Primitive
                            ? NrbfValue{RawPrimitive(metadata->primitives[i])}
                            : Slot(pendingNulls);
      object.members.push_back({metadata->names[i], std::move(value)});
    }
    if (pendingNulls > 0) Fail("a run of nulls goes past the end of its object");
    if (!metadata->system) m_classLibraries.emplace_back(id, metadata->libraryId);
    Store(id, std::move(object));
  }

  void Finish() {
    if (!m_graph.Root()) Fail("the root object " + std::to_string(m_graph.rootId) + " is missing");
    for (std::int32_t ref : m_references)
      if (!m_graph.Find(ref)) Fail("reference to missing object " + std::to_string(ref));
    for (auto& [objectId, libraryId] : m_classLibraries) {
      auto it = m_libraries.find(libraryId);
      if (it == m_libraries.end()) Fail("unknown library " + std::to_string(libraryId));
      std::get<NrbfClass>(m_graph.objects.at(objectId)).library = it->second;
    }
  }

  std::string_view m_bytes;
  std::size_t m_pos = 0;
  NrbfGraph m_graph;
  std::map<std::int32_t, std::string> m_libraries;
  std::map<std::int32_t, std::shared_ptr<const Metadata>> m_metadata;
  std::vector<std::pair<std::int32_t, std::int32_t>> m_classLibraries;
  std::vector<std::int32_t> m_references;
  std::size_t m_values = 0;
  int m_depth = 0;
};

}  // namespace

std::string BinaryFormatter::Serialize(const NrbfGraph& graph) const {
  return Writer(graph).Write();
}

NrbfGraph BinaryFormatter::Deserialize(std::string_view bytes) const {
  return Reader(bytes).Read();
}

}  // namespace Core::SaveSystem::Serialization
