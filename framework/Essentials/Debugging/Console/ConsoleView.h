#pragma once
// The console tab of the debugger window: it builds the console model, shows
// its entries in a rich text field (at most LogBufferSize of them, coloured by
// kind) and hands it the lines typed into its input field (Enter or the send
// button). While the field is being typed in, the keyboard is off for the
// game's own input.

#include <memory>
#include <string>

#include "engine/Core/Component.h"
#include "engine/Core/Ref.h"
#include "engine/Math/Math.h"
#include "engine/UI/Button.h"
#include "engine/UI/InputField.h"
#include "engine/UI/Label.h"
#include "framework/Essentials/Debugging/Console/ConsoleEntryType.h"
#include "framework/Essentials/Debugging/Console/FormattedTextQueue.h"
#include "framework/Essentials/Debugging/Console/IConsoleView.h"
#include "framework/Essentials/Debugging/Console/TesselConsole.h"
#include "framework/Essentials/Debugging/Settings/DebugSettings.h"

namespace Essentials::Debugging::Console {

class DebuggerView;

class ConsoleView : public Engine::Component, public IConsoleView {
 public:
  ConsoleView() = default;
  ~ConsoleView() override;

  // Builds the console model and binds the controls; once.
  void InitializeConsoleView();
  // Selects the input field and starts editing it.
  void FocusInputText();

  // Runs one line as if typed. A failure thrown by its command is logged as an
  // engine exception (the logger tab shows it) instead of reaching the frame;
  // the line then stays in the input field, which takes the typing again.
  void SubmitLine(const std::string& line);

  // IConsoleView
  void OnEntrySubmitted() override;
  void ConsoleEntryAdded(const std::string& logEntry, ConsoleEntryType entryType) override;
  void ConsoleQueueExceeded() override;
  void ConsoleCleared() override;

  std::string FormatInputString(const std::string& inputString, ConsoleEntryType entryType) const;
  Engine::Color GetColorFromConsoleEntry(ConsoleEntryType entryType) const;

  // The model, once initialised (else null).
  TesselConsole* Console() const { return m_tesselConsole.get(); }
  // The formatted entries shown, oldest first; the text field shows them joined.
  const FormattedTextQueue& FormattedMessages() const { return m_formattedMessagesQueue; }

  // ---- template wiring ----
  void SetDebugSettings(std::shared_ptr<Settings::DebugSettings> settings) {
    m_debugSettings = std::move(settings);
  }
  void SetDebuggerView(DebuggerView* view);
  void SetConsoleInputField(Engine::InputField* field) { m_consoleInputField = field; }
  void SetButtons(Engine::Button* sendButton, Engine::Button* clearButton,
                  Engine::Button* closeButton);
  void SetLogTextField(Engine::Label* field) { m_logTextField = field; }
  Engine::InputField* ConsoleInputField() const { return m_consoleInputField.Get(); }

  void OnDisable() override;
  void OnDestroy() override;

 private:
  void OnInputSubmitted(const std::string& text);
  void OnInputSelected(const std::string& text);
  void OnInputDeselected(const std::string& text);
  void OnSendClicked();
  void OnClearClicked();
  void OnCloseClicked();
  void ShowText();
  void Unbind();

  Engine::Ref<DebuggerView> m_debuggerView;
  Engine::Ref<Engine::InputField> m_consoleInputField;
  Engine::Ref<Engine::Button> m_sendButton;
  Engine::Ref<Engine::Button> m_clearButton;
  Engine::Ref<Engine::Button> m_closeButton;
  Engine::Ref<Engine::Label> m_logTextField;

  FormattedTextQueue m_formattedMessagesQueue;
  std::shared_ptr<Settings::DebugSettings> m_debugSettings;
  std::unique_ptr<TesselConsole> m_tesselConsole;
  bool m_bound = false;
};

}  // namespace Essentials::Debugging::Console
