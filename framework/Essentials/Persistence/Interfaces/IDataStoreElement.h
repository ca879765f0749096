#pragma once
// A serializable object that is a member of the data store S.

#include "framework/Essentials/Persistence/Interfaces/ISerializableObject.h"

namespace Essentials::Persistence::Interfaces {

template <class S>
class IDataStoreElement : public ISerializableObject {
 public:
  virtual S* DataStore() const = 0;
  virtual void RegisterToDataStore() = 0;
  virtual void RemoveFromDataStore() = 0;
};

}  // namespace Essentials::Persistence::Interfaces
