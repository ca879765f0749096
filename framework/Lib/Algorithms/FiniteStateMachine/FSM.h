#pragma once
// A finite state machine for one owner object (the entity). States have enter,
// update and exit steps; transitions are guarded by conditions polled on every
// Update. Outgoing transitions belong to the class of the "from" state, so every
// state object of that class shares them; any-transitions apply from every state
// and are tried first.
//
// States are shared objects: the machine and its transitions keep them alive.

#include <cstddef>
#include <functional>
#include <memory>
#include <stdexcept>
#include <string>
#include <typeindex>
#include <typeinfo>
#include <unordered_map>
#include <utility>
#include <vector>

#include "framework/Lib/Algorithms/FiniteStateMachine/State.h"
#include "framework/Lib/Algorithms/FiniteStateMachine/Transition.h"
#include "framework/Lib/Algorithms/FiniteStateMachine/TypeName.h"

namespace Lib::Algorithms::FiniteStateMachine {

template <class T>
class FSM {
 public:
  using StatePtr = std::shared_ptr<State<T>>;
  using Transitions = std::vector<Transition<T>>;

  // The shared empty list of a state class without outgoing transitions.
  static inline const Transitions EmptyTransitions{};

  explicit FSM(T& entity) : entity(&entity) {}
  FSM(const FSM&) = delete;
  FSM& operator=(const FSM&) = delete;

  const StatePtr& CurrentState() const { return currentState; }
  const StatePtr& PreviousState() const { return previousState; }

  void AddTransition(const StatePtr& from, StatePtr to, std::function<bool()> predicate) {
    if (!from) throw std::invalid_argument("FSM::AddTransition: null source state");
    const std::type_index key(typeid(*from));
    transitions[key].emplace_back(std::move(to), std::move(predicate));
    // A list made for the running state's class after it was entered is its list
    // from now on, not only after the next change.
    if (currentState && std::type_index(typeid(*currentState)) == key)
      currentTransitions = &transitions[key];
  }

  void AddAnyTransition(StatePtr state, std::function<bool()> predicate) {
    anyTransitions.emplace_back(std::move(state), std::move(predicate));
  }

  void ChangeState(const StatePtr& state) {
    if (!state) throw std::invalid_argument("FSM::ChangeState: null state");
    if (state == currentState) return;
    // Hold the new state: Exit may drop the last other reference to it.
    StatePtr next = state;
    if (currentState) currentState->Exit();
    previousState = std::move(currentState);
    currentState = next;
    currentState->SetEntity(entity);
    currentState->SetFSM(this);
    currentState->Enter();
    auto it = transitions.find(std::type_index(typeid(*currentState)));
    currentTransitions = it == transitions.end() ? &EmptyTransitions : &it->second;
  }

  // One step, once per frame: take the first transition whose condition holds,
  // then update the (possibly new) current state.
  void Update() {
    if (const Transition<T>* transition = GetTransition()) {
      // Copy the target first: entering a state may add transitions and move the list.
      StatePtr to = transition->To();
      ChangeState(to);
    }
    if (currentState) currentState->Update();
  }

  // The class name of the current state, without namespaces.
  std::string CurrentStateName() const {
    if (!currentState)
      throw std::logic_error("FSM::CurrentStateName: the machine has no current state");
    return ShortTypeName(typeid(*currentState));
  }

  // Any-transitions first, then the current state's, each in the order added; the
  // first condition that holds wins and later ones are not evaluated.
  // A condition may add transitions while the lists are walked, which moves
  // them: the loops go by index, each condition is held alive while it runs,
  // and the winner is looked up again after its condition returned.
  const Transition<T>* GetTransition() const {
    for (std::size_t i = 0; i < anyTransitions.size(); ++i) {
      if (Holds(anyTransitions[i])) return &anyTransitions[i];
    }
    for (std::size_t i = 0; i < currentTransitions->size(); ++i) {
      if (Holds((*currentTransitions)[i])) return &(*currentTransitions)[i];
    }
    return nullptr;
  }

 private:
  static bool Holds(const Transition<T>& transition) {
    const auto condition = transition.SharedCondition();
    return (*condition)();
  }

  T* entity;
  StatePtr currentState;
  StatePtr previousState;
  std::unordered_map<std::type_index, Transitions> transitions;
  const Transitions* currentTransitions = &EmptyTransitions;
  Transitions anyTransitions;
};

}  // namespace Lib::Algorithms::FiniteStateMachine
