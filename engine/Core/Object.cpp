#include "engine/Core/Object.h"

#include <cxxabi.h>
#include <atomic>
#include <cstdlib>
#include <typeinfo>

namespace Engine {
namespace {
std::uint64_t NextId() {
  static std::atomic<std::uint64_t> s_next{1};
  return s_next++;
}
}  // namespace

Object::Object() : m_instanceId(NextId()), m_life(std::make_shared<LifeToken>()) {
  m_life->object = this;
}
Object::Object(std::string name) : Object() {
  m_name = std::move(name);
}
Object::Object(const Object& other) : Object() {
  m_name = other.m_name;
}
Object& Object::operator=(const Object& other) {
  m_name = other.m_name;
  return *this;
}
Object::~Object() {
  if (m_life) m_life->object = nullptr;
}

std::string ShortTypeName(const std::type_info& type) {
  int status = 0;
  char* demangled = abi::__cxa_demangle(type.name(), nullptr, nullptr, &status);
  std::string full = (status == 0 && demangled) ? demangled : type.name();
  std::free(demangled);
  // Drop the namespaces of the class itself, not of template arguments.
  std::string head = full.substr(0, full.find('<'));
  auto pos = head.rfind("::");
  return pos == std::string::npos ? full : full.substr(pos + 2);
}

std::string Object::TypeName() const {
  return ShortTypeName(typeid(*this));
}

void Object::Destroy(Object* object) {
  if (object) object->RequestDestroy();
}

}  // namespace Engine
