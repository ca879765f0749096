#pragma once
// An item of a Heap<T>. The item remembers its own slot in the heap array so that
// Contains and UpdateItem need no search.

namespace Lib::DataStructures {

template <class T>
class IHeapItem {
 public:
  virtual ~IHeapItem() = default;

  virtual int HeapIndex() const = 0;
  virtual void SetHeapIndex(int index) = 0;

  // Negative when this item orders below `other`, zero when equal, positive when
  // above. The heap keeps the item that compares greatest at its root.
  virtual int CompareTo(const T& other) const = 0;
};

}  // namespace Lib::DataStructures
