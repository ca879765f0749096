/*
 * Connects the console's widgets to a TesselConsole model. A line from the input field or a button
 * goes through SubmitLine to the model, which reports back when entries are added, dropped or
 * cleared; those callbacks update a queue of formatted lines and ShowText redraws it.
 * SetDebuggerView must come before InitializeConsoleView, which builds the model and attaches the
 * handlers that Unbind later detaches. Selecting the input field turns the engine's keyboard input
 * off, and deselecting it or disabling the view turns it on again.
 */
#include "framework/Essentials/Debugging/Console/ConsoleView.h"

#include <stdexcept>

#include "engine/Input/Input.h"
#include "engine/Log/Debug.h"
#include "engine/UI/Button.h"
#include "engine/UI/InputField.h"
#include "engine/UI/Label.h"
#include "framework/Essentials/Debugging/Console/CommandRegistry.h"
#include "framework/Essentials/Debugging/Console/ConsoleEntryFormat.h"
#include "framework/Essentials/Debugging/Console/ConsoleHelperCommandsContainer.h"
#include "framework/Essentials/Debugging/Console/DebuggerView.h"

namespace Essentials::Debugging::Console {

// Covers a view destroyed without OnDestroy; after OnDestroy, m_bound is false and this does
// nothing.
ConsoleView::~ConsoleView() {
  Unbind();
}

void ConsoleView::SetDebuggerView(DebuggerView* view) {
  m_debuggerView = view;
}

// Set these before InitializeConsoleView, which attaches handlers to the buttons held at that
// moment. A null button is simply left out.
void ConsoleView::SetButtons(Engine::Button* sendButton, Engine::Button* clearButton,
                             Engine::Button* closeButton) {
  m_sendButton = sendButton;
  m_clearButton = clearButton;
  m_closeButton = closeButton;
}

void ConsoleView::InitializeConsoleView() {
  // A second call would build another model and attach each handler twice.
  if (m_tesselConsole) return;
  DebuggerView* debuggerView = m_debuggerView.Get();
  if (!debuggerView) {
    throw std::logic_error("ConsoleView " + Name() + " has no debugger view to work for");
  }

  Engine::Input::SetKeyboardEnabled(true);

  m_formattedMessagesQueue.Clear();
  ShowText();

  // Needed before the model is made, since colouring its first messages dereferences the settings.
  if (!m_debugSettings) m_debugSettings = Settings::DebugSettings::GetDebugSettings();
  // The model shows its discovery messages through this view while it is made.
  m_tesselConsole = std::make_unique<TesselConsole>(m_debugSettings, *this);

  if (auto* field = m_consoleInputField.Get()) {
    field->OnSubmit().Add(Engine::Bind(this, &ConsoleView::OnInputSubmitted));
  }

  // The container refers to the model, so the model must exist first. Registries of other consoles
  // ignore it because it is bound to this one.
  CommandRegistry::RegisterContainer(
      std::make_shared<ConsoleHelperCommandsContainer>(*m_tesselConsole, *debuggerView));

  if (auto* field = m_consoleInputField.Get()) {
    field->Selected().Add(Engine::Bind(this, &ConsoleView::OnInputSelected));
    field->Deselected().Add(Engine::Bind(this, &ConsoleView::OnInputDeselected));
  }
  if (auto* button = m_sendButton.Get()) {
    button->OnClick().Add(Engine::Bind(this, &ConsoleView::OnSendClicked));
  }
  if (auto* button = m_clearButton.Get()) {
    button->OnClick().Add(Engine::Bind(this, &ConsoleView::OnClearClicked));
  }
  if (auto* button = m_closeButton.Get()) {
    button->OnClick().Add(Engine::Bind(this, &ConsoleView::OnCloseClicked));
  }
  m_bound = true;
}

// Each Remove gets a binding of the same object and method as its Add, so a handler attached in
// InitializeConsoleView needs its counterpart here.
void ConsoleView::Unbind() {
  if (!m_bound) return;
  m_bound = false;
  if (auto* field = m_consoleInputField.Get()) {
    field->OnSubmit().Remove(Engine::Bind(this, &ConsoleView::OnInputSubmitted));
    field->Selected().Remove(Engine::Bind(this, &ConsoleView::OnInputSelected));
    field->Deselected().Remove(Engine::Bind(this, &ConsoleView::OnInputDeselected));
  }
  if (auto* button = m_sendButton.Get()) {
    button->OnClick().Remove(Engine::Bind(this, &ConsoleView::OnSendClicked));
  }
  if (auto* button = m_clearButton.Get()) {
    button->OnClick().Remove(Engine::Bind(this, &ConsoleView::OnClearClicked));
  }
  if (auto* button = m_closeButton.Get()) {
    button->OnClick().Remove(Engine::Bind(this, &ConsoleView::OnCloseClicked));
  }
}

// Gives the keyboard back even if the view is hidden while its field is still selected.
void ConsoleView::OnDisable() {
  Engine::Input::SetKeyboardEnabled(true);
}

void ConsoleView::OnDestroy() {
  Unbind();
  // The registry forgets the helper commands that work on this console.
  m_tesselConsole.reset();
}

void ConsoleView::FocusInputText() {
  Engine::InputField* field = m_consoleInputField.Get();
  // A hidden field is not selected: the game's keyboard would stay off.
  if (!field || !field->IsActiveAndEnabled()) return;
  field->Select();
  field->ActivateInputField();
}

void ConsoleView::SubmitLine(const std::string& line) {
  // Before initialization and after OnDestroy there is no model, and the line is dropped.
  if (!m_tesselConsole) return;
  try {
    m_tesselConsole->HandleLogInputCommand(line);
  } catch (const std::exception& e) {
    Engine::Debug::LogException(e);
    // The line stays in the field, ready to be corrected.
    FocusInputText();
  }
}

void ConsoleView::OnInputSubmitted(const std::string& text) {
  SubmitLine(text);
}

void ConsoleView::OnInputSelected(const std::string&) {
  Engine::Input::SetKeyboardEnabled(false);
}

void ConsoleView::OnInputDeselected(const std::string&) {
  Engine::Input::SetKeyboardEnabled(true);
}

void ConsoleView::OnSendClicked() {
  // A copy: handling the line empties the field.
  const std::string line = m_consoleInputField ? m_consoleInputField->Text() : std::string();
  SubmitLine(line);
}

// Both go in as if typed, so they take the same path as the user's lines. The console is cleared
// last, which also removes any entry that clearLogger leaves in it.
void ConsoleView::OnClearClicked() {
  SubmitLine("clearLogger");
  SubmitLine("clearConsole");
}

void ConsoleView::OnCloseClicked() {
  if (auto* debuggerView = m_debuggerView.Get()) debuggerView->CloseDebugger();
}

void ConsoleView::OnEntrySubmitted() {
  if (auto* field = m_consoleInputField.Get()) field->SetText("");
  FocusInputText();
}

std::string ConsoleView::FormatInputString(const std::string& inputString,
                                           ConsoleEntryType entryType) const {
  return ConsoleEntryFormat::FormatConsoleEntry(inputString, GetColorFromConsoleEntry(entryType));
}

Engine::Color ConsoleView::GetColorFromConsoleEntry(ConsoleEntryType entryType) const {
  return ConsoleEntryFormat::GetColorFromConsoleEntry(*m_debugSettings, entryType);
}

void ConsoleView::ConsoleEntryAdded(const std::string& logEntry, ConsoleEntryType entryType) {
  m_formattedMessagesQueue.Append(FormatInputString(logEntry, entryType));
  ShowText();
}

// Each call removes a single formatted line, so the model must call it once per dropped entry to
// keep both in step.
void ConsoleView::ConsoleQueueExceeded() {
  m_formattedMessagesQueue.RemoveOldest();
  ShowText();
}

void ConsoleView::ConsoleCleared() {
  m_formattedMessagesQueue.Clear();
  ShowText();
}

void ConsoleView::ShowText() {
  if (auto* field = m_logTextField.Get()) field->SetText(m_formattedMessagesQueue.Text());
  // Scrolling follows the new text, so the bottom it aims for includes the latest line.
  if (auto* debuggerView = m_debuggerView.Get()) debuggerView->ScrollToBottom();
}

}  // namespace Essentials::Debugging::Console
