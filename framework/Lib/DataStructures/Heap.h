#pragma once
// A binary max-heap of fixed capacity over items that carry their own heap index
// (IHeapItem). The items occupy slots 0..Count()-1 as an implicit binary tree: the
// children of slot i are 2i + 1 and 2i + 2, its parent (i - 1) / 2.
//
// The heap does not own its items; it holds pointers to them.

#include <cstddef>
#include <stdexcept>
#include <string>
#include <vector>

#include "framework/Lib/DataStructures/IHeapItem.h"

namespace Lib::DataStructures {

template <class T>
class Heap {
 public:
  explicit Heap(int maxHeapSize) {
    if (maxHeapSize < 0) throw std::invalid_argument("Heap capacity must not be negative");
    m_items.assign(static_cast<std::size_t>(maxHeapSize), nullptr);
  }

  int Count() const { return m_currentItemCount; }
  int Capacity() const { return static_cast<int>(m_items.size()); }

  void Add(T* item) {
    if (item == nullptr) throw std::invalid_argument("Heap::Add: null item");
    if (m_currentItemCount >= Capacity()) {
      throw std::length_error("Heap::Add: heap is full (capacity " + std::to_string(Capacity()) +
                              ")");
    }
    item->SetHeapIndex(m_currentItemCount);
    m_items[static_cast<std::size_t>(m_currentItemCount)] = item;
    HeapifyUp(item);
    m_currentItemCount++;
  }

  // Takes the root, the item that compares greatest. The vacated slot is not
  // cleared and the removed item keeps its index; Contains checks the count.
  T* RemoveFirst() {
    if (m_currentItemCount <= 0) throw std::out_of_range("Heap::RemoveFirst: heap is empty");
    T* first = m_items[0];
    m_currentItemCount--;
    T* last = m_items[static_cast<std::size_t>(m_currentItemCount)];
    m_items[0] = last;
    last->SetHeapIndex(0);
    HeapifyDown(last);
    return first;
  }

  // Restores the order after the item's priority rose.
  void UpdateItem(T* item) {
    if (!Contains(item)) throw std::invalid_argument("Heap::UpdateItem: item is not in the heap");
    HeapifyUp(item);
  }

  // True when the item's slot is in use and holds that very item. An item removed
  // earlier, or one from another heap, keeps a stale index, hence the range check.
  bool Contains(const T* item) const {
    if (item == nullptr) return false;
    const int index = item->HeapIndex();
    return index >= 0 && index < m_currentItemCount &&
           m_items[static_cast<std::size_t>(index)] == item;
  }

  // Empties the heap for reuse; the capacity stays.
  void Clear() { m_currentItemCount = 0; }

 private:
  // Both sifts move a hole instead of swapping pair by pair: the items end in the
  // same slots as with swaps, with fewer index writes. Slot 0 is its own parent,
  // so sifting up stops there.
  void HeapifyUp(T* item) {
    int index = item->HeapIndex();
    while (index > 0) {
      const int parentIndex = (index - 1) / 2;
      T* parent = m_items[static_cast<std::size_t>(parentIndex)];
      // Equal items do not move.
      if (item->CompareTo(*parent) <= 0) break;
      Put(parent, index);
      index = parentIndex;
    }
    Put(item, index);
  }

  void HeapifyDown(T* item) {
    // During RemoveFirst the count is already decreased, so slots at or beyond it
    // are not part of the tree.
    int index = item->HeapIndex();
    while (true) {
      const int left = index * 2 + 1;
      const int right = index * 2 + 2;
      if (left >= m_currentItemCount) break;
      int childIndex = left;
      // Equal children: the left one.
      if (right < m_currentItemCount && m_items[static_cast<std::size_t>(left)]->CompareTo(
                                            *m_items[static_cast<std::size_t>(right)]) < 0) {
        childIndex = right;
      }
      T* child = m_items[static_cast<std::size_t>(childIndex)];
      if (item->CompareTo(*child) >= 0) break;
      Put(child, index);
      index = childIndex;
    }
    Put(item, index);
  }

  void Put(T* item, int index) {
    m_items[static_cast<std::size_t>(index)] = item;
    item->SetHeapIndex(index);
  }

  std::vector<T*> m_items;
  int m_currentItemCount = 0;
};

}  // namespace Lib::DataStructures
