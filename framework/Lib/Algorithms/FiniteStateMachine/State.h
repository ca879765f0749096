#pragma once
// Base class of the states of an FSM<T>. The machine sets the entity and itself
// on the state each time it enters it. Every step does nothing here.

namespace Lib::Algorithms::FiniteStateMachine {

template <class T>
class FSM;

template <class T>
class State {
 public:
  virtual ~State() = default;

  T* Entity() const { return m_entity; }
  void SetEntity(T* entity) { m_entity = entity; }
  // The machine that runs this state (named after the class it returns).
  Lib::Algorithms::FiniteStateMachine::FSM<T>* FSM() const { return m_fsm; }
  void SetFSM(Lib::Algorithms::FiniteStateMachine::FSM<T>* fsm) { m_fsm = fsm; }

  virtual void Update() {}
  virtual void Enter() {}
  virtual void Exit() {}

 private:
  T* m_entity = nullptr;
  Lib::Algorithms::FiniteStateMachine::FSM<T>* m_fsm = nullptr;
};

}  // namespace Lib::Algorithms::FiniteStateMachine
