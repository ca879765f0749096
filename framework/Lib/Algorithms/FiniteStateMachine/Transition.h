#pragma once
// A guarded edge of an FSM<T>: the target state and the condition that, polled on
// every update, lets the machine take it.

#include <functional>
#include <memory>
#include <stdexcept>
#include <utility>

#include "framework/Lib/Algorithms/FiniteStateMachine/State.h"

namespace Lib::Algorithms::FiniteStateMachine {

template <class T>
class Transition {
 public:
  Transition(std::shared_ptr<State<T>> to, std::function<bool()> condition) : m_to(std::move(to)) {
    if (!m_to) throw std::invalid_argument("Transition: null target state");
    if (!condition) throw std::invalid_argument("Transition: empty condition");
    m_condition = std::make_shared<const std::function<bool()>>(std::move(condition));
  }

  const std::shared_ptr<State<T>>& To() const { return m_to; }
  const std::function<bool()>& Condition() const { return *m_condition; }
  // The condition as a shared object: a caller that polls it holds it alive,
  // even when the condition itself adds transitions and the list that held it
  // moves.
  const std::shared_ptr<const std::function<bool()>>& SharedCondition() const {
    return m_condition;
  }

 private:
  std::shared_ptr<State<T>> m_to;
  std::shared_ptr<const std::function<bool()>> m_condition;
};

}  // namespace Lib::Algorithms::FiniteStateMachine
