#pragma once
// The container classes automatic discovery looks at. Classes come in by name
// order (byte order of the class name), whatever the order in which the
// program's files added them, so discovery registers the same way every run.
// The global catalogue always holds the console's own containers.

#include <vector>

namespace Essentials::Debugging::Console {

class ContainerClass;

class ContainerCatalogue {
 public:
  using ClassGetter = const ContainerClass& (*)();

  static ContainerCatalogue& Global();

  // Adds a class; adding the same one again changes nothing. Returns true.
  bool Add(ClassGetter getter);

  // Every class, sorted by name.
  std::vector<const ContainerClass*> Classes() const;

 private:
  std::vector<ClassGetter> m_getters;
};

}  // namespace Essentials::Debugging::Console
