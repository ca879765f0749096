#include "framework/Essentials/Debugging/Console/ContainerCatalogue.h"

#include <algorithm>

#include "framework/Essentials/Debugging/Console/ConsoleHelperCommandsContainer.h"
#include "framework/Essentials/Debugging/Console/TimeScaleCommandsContainer.h"

namespace Essentials::Debugging::Console {

ContainerCatalogue& ContainerCatalogue::Global() {
  // The console's own containers are named here, so the linker keeps them even
  // when nothing else in the program refers to them.
  static ContainerCatalogue s_global = [] {
    ContainerCatalogue catalogue;
    catalogue.Add(&ConsoleHelperCommandsContainer::StaticClass);
    catalogue.Add(&TimeScaleCommandsContainer::StaticClass);
    return catalogue;
  }();
  return s_global;
}

bool ContainerCatalogue::Add(ClassGetter getter) {
  if (getter && std::find(m_getters.begin(), m_getters.end(), getter) == m_getters.end()) {
    m_getters.push_back(getter);
  }
  return true;
}

std::vector<const ContainerClass*> ContainerCatalogue::Classes() const {
  std::vector<const ContainerClass*> classes;
  classes.reserve(m_getters.size());
  for (ClassGetter getter : m_getters) classes.push_back(&getter());
  std::stable_sort(
      classes.begin(), classes.end(),
      [](const ContainerClass* a, const ContainerClass* b) { return a->Name() < b->Name(); });
  return classes;
}

}  // namespace Essentials::Debugging::Console
