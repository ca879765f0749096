/*
 * Makes the widget tree of the debugger window in code and hands back the view that runs it. Both
 * Create calls return the live view if there is one; otherwise non-null settings go to Build.
 * Build places rectangles through small helpers, attaches images, labels and buttons to them, and
 * shares one settings object between the parts that take settings. The tree stays inactive while
 * references are set, because some parts can only be linked once others exist. Activating the root
 * is the last step before returning.
 */
#include "framework/Essentials/Debugging/Console/DebuggerWindow.h"

#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "engine/Core/GameObject.h"
#include "engine/UI/Button.h"
#include "engine/UI/Canvas.h"
#include "engine/UI/CanvasScaler.h"
#include "engine/UI/ContentSizeFitter.h"
#include "engine/UI/Image.h"
#include "engine/UI/InputField.h"
#include "engine/UI/Label.h"
#include "engine/UI/RectMask2D.h"
#include "engine/UI/RectTransform.h"
#include "engine/UI/ScrollRect.h"
#include "framework/Essentials/Debugging/Console/ConsoleView.h"
#include "framework/Essentials/Debugging/Console/DebuggerMover.h"
#include "framework/Essentials/Debugging/Console/DebuggerResizer.h"
#include "framework/Essentials/Debugging/Console/FontSizeChanger.h"
#include "framework/Essentials/Debugging/Console/LogListLayout.h"
#include "framework/Essentials/Debugging/Console/LoggerView.h"
#include "framework/Essentials/Debugging/Console/ViewTab.h"

namespace Essentials::Debugging::Console {
namespace {

using Engine::Color;
using Engine::RectTransform;
using Engine::Vector2;

// Window measures, in canvas units.
constexpr float kTitleHeight = 22;
constexpr float kInputHeight = 24;
constexpr float kMargin = 3;
// Serves as the handle's side, its grip's font size and the room the title bar's buttons leave at
// the right, so a change here shifts those buttons too.
constexpr float kHandleSize = 14;
constexpr float kControlFontSize = 12;

const Color kWindowColor{0.06f, 0.07f, 0.09f, 0.92f};
const Color kTitleColor{0.14f, 0.16f, 0.21f, 1};
const Color kTextAreaColor{0.02f, 0.02f, 0.03f, 0.85f};
const Color kControlColor{0.23f, 0.26f, 0.33f, 1};
const Color kFieldColor{0.11f, 0.12f, 0.15f, 1};
const Color kHandleColor{0.45f, 0.5f, 0.6f, 1};
const Color kPlaceholderColor{0.55f, 0.57f, 0.62f, 1};

// A rectangle from `min` to `max` anchors with the given offsets of its edges.
RectTransform* MakeRect(const std::string& name, Engine::Transform* parent, Vector2 anchorMin,
                        Vector2 anchorMax, Vector2 offsetMin, Vector2 offsetMax) {
  RectTransform* rect = RectTransform::Create(name, parent);
  // The offsets below are measured from the anchors, so these come first. With anchors {0, 1} and
  // {1, 1} and offsets {0, -22} and {0, 0}, the result is a strip as wide as the parent and 22
  // tall along its top.
  rect->SetAnchors(anchorMin, anchorMax);
  rect->SetPivot({0.5f, 0.5f});
  rect->SetOffsetMin(offsetMin);
  rect->SetOffsetMax(offsetMax);
  return rect;
}

// A box `size` big whose `corner` (anchor and pivot at once) sits at `position`
// from the same corner of the parent.
RectTransform* MakeBox(const std::string& name, Engine::Transform* parent, Vector2 corner,
                       Vector2 position, Vector2 size) {
  RectTransform* rect = RectTransform::Create(name, parent);
  // Equal anchors do not stretch with the parent, so the size delta is the full size. A box in a
  // right-hand corner is moved inwards by a negative x, such as -3 for a gap of 3.
  rect->SetAnchors(corner, corner);
  rect->SetPivot(corner);
  rect->SetSizeDelta(size);
  rect->SetAnchoredPosition(position);
  return rect;
}

Engine::Image* AddImage(RectTransform* rect, Color color) {
  auto* image = rect->gameObject()->AddComponent<Engine::Image>();
  image->SetColor(color);
  return image;
}

Engine::Label* AddLabel(RectTransform* rect, const std::string& text, float fontSize,
                        Engine::TextAlignment alignment, Engine::VerticalAlignment vertical) {
  auto* label = rect->gameObject()->AddComponent<Engine::Label>(text);
  label->SetFontSize(fontSize);
  label->SetAlignment(alignment);
  label->SetVerticalAlignment(vertical);
  // Text lets the pointer through, so a press on a caption reaches the button's image behind it.
  label->SetRaycastTarget(false);
  return label;
}

// A button with a centred caption filling it; the caption is returned through
// `caption` when asked for.
Engine::Button* MakeButton(const std::string& name, Engine::Transform* parent, Vector2 corner,
                           Vector2 position, Vector2 size, const std::string& text,
                           Engine::Label** caption = nullptr) {
  RectTransform* rect = MakeBox(name, parent, corner, position, size);
  AddImage(rect, kControlColor);
  auto* button = rect->gameObject()->AddComponent<Engine::Button>();
  RectTransform* captionRect = MakeRect("Text", rect, {0, 0}, {1, 1}, {0, 0}, {0, 0});
  Engine::Label* label = AddLabel(captionRect, text, kControlFontSize,
                                  Engine::TextAlignment::Center, Engine::VerticalAlignment::Middle);
  label->SetWrap(false);
  if (caption) *caption = label;
  return button;
}

// One of the two texts of the scroll view: wrapped rich text as tall as its
// lines, with the fitter the window scrolls by.
Engine::Label* MakeLogText(const std::string& name, Engine::Transform* list, float fontSize,
                           Engine::ContentSizeFitter** fitter) {
  // Height 0 is only a start: the fitter below sets it from the wrapped text. The pivot in the top
  // left corner makes the text grow downwards.
  RectTransform* rect = MakeBox(name, list, {0, 1}, {0, 0}, {100, 0});
  Engine::Label* label =
      AddLabel(rect, "", fontSize, Engine::TextAlignment::Left, Engine::VerticalAlignment::Top);
  label->SetRichText(true);
  label->SetWrap(true);
  label->SetColor(Color::White());
  *fitter = rect->gameObject()->AddComponent<Engine::ContentSizeFitter>();
  (*fitter)->SetVerticalFit(Engine::ContentSizeFitter::FitMode::PreferredSize);
  return label;
}

// Needs non-null settings, since position, size and font size are read straight from them.
// Siblings made later are drawn above earlier ones, so the order of the calls is also the drawing
// order.
DebuggerView* Build(const std::shared_ptr<Settings::DebugSettings>& settings) {
  // Everything is made asleep and wired first; waking the root then runs the
  // window's start-up with every reference in place.
  RectTransform* rootRect = RectTransform::Create("Tessel Debugger");
  Engine::GameObject* root = rootRect->gameObject();
  root->SetActive(false);
  auto* canvas = root->AddComponent<Engine::Canvas>();
  canvas->SetSortingOrder(DebuggerWindow::kSortingOrder);
  root->AddComponent<Engine::CanvasScaler>();

  // The window, placed and sized from the settings by the view, the mover and
  // the resizer as they wake.
  RectTransform* content =
      MakeBox("Content", rootRect, {0, 0}, settings->ConsolePosition(), settings->ConsoleSize());
  AddImage(content, kWindowColor);
  // Both views are added now but get their references near the end, because those include the
  // debugger view, the input field and the buttons, which do not exist yet.
  auto* consoleView = content->gameObject()->AddComponent<ConsoleView>();
  auto* loggerView = content->gameObject()->AddComponent<LoggerView>();

  // Texts: one scroll view over a list that holds both, one of them shown.
  RectTransform* scrollRect =
      MakeRect("Scroll View", content, {0, 0}, {1, 1}, {kMargin, kInputHeight + 2 * kMargin},
               {-kMargin, -(kTitleHeight + kMargin)});
  // The box keeps 24 + 2 * 3 = 30 units free at the bottom for the command line and 22 + 3 = 25 at
  // the top for the title bar, so a window 200 high leaves it 145.
  AddImage(scrollRect, kTextAreaColor);
  scrollRect->gameObject()->AddComponent<Engine::RectMask2D>();
  auto* scroll = scrollRect->gameObject()->AddComponent<Engine::ScrollRect>();
  scroll->SetHorizontal(false);
  scroll->SetVertical(true);
  scroll->SetScrollSensitivity(24);

  RectTransform* listRect = MakeRect("Log List", scrollRect, {0, 1}, {1, 1}, {0, 0}, {0, 0});
  // MakeRect put the pivot in the middle. On the top edge it keeps the first line in place when
  // the fitter changes the list's height; the position is then set again so that the list starts
  // at the top of the scroll view.
  listRect->SetPivot({0.5f, 1});
  listRect->SetAnchoredPosition({0, 0});
  listRect->gameObject()->AddComponent<LogListLayout>()->SetPadding({4, 4, 3, 3});
  auto* listFitter = listRect->gameObject()->AddComponent<Engine::ContentSizeFitter>();
  listFitter->SetVerticalFit(Engine::ContentSizeFitter::FitMode::PreferredSize);
  scroll->SetContent(listRect);

  Engine::ContentSizeFitter* consoleFitter = nullptr;
  Engine::ContentSizeFitter* loggerFitter = nullptr;
  Engine::Label* consoleText =
      MakeLogText("Console Text", listRect, settings->FontSize(), &consoleFitter);
  Engine::Label* loggerText =
      MakeLogText("Logger Text", listRect, settings->FontSize(), &loggerFitter);

  // Title bar: dragging it moves the window.
  RectTransform* title = MakeRect("Title Bar", content, {0, 1}, {1, 1}, {0, -kTitleHeight}, {0, 0});
  AddImage(title, kTitleColor);
  auto* mover = title->gameObject()->AddComponent<DebuggerMover>();
  mover->SetDebugSettings(settings);
  // The bar is only what is grabbed; the target is the whole window, and the bar follows as its
  // child.
  mover->SetMoveTarget(content);

  // This gives 18 units, and as the buttons are anchored to the bar's middle, 2 stay free above
  // and below.
  const float buttonHeight = kTitleHeight - 4;
  const float tabWidth = 62;
  struct TabParts {
    const char* name;
    const char* caption;
    Engine::Label* target;
  };
  const TabParts tabs[] = {{"Console Tab", "Console", consoleText},
                           {"Logger Tab", "Logger", loggerText}};
  std::vector<Engine::GameObject*> tabObjects;
  std::vector<ViewTab*> viewTabs;
  // Left edge of the next tab: 3 for the console tab, then 3 + 62 + 3 = 68 for the logger tab,
  // which ends at 130.
  float x = kMargin;
  for (const TabParts& tabParts : tabs) {
    Engine::Label* caption = nullptr;
    Engine::Button* button = MakeButton(tabParts.name, title, {0, 0.5f}, {x, 0},
                                        {tabWidth, buttonHeight}, tabParts.caption, &caption);
    auto* tab = button->gameObject()->AddComponent<ViewTab>();
    tab->SetDebugSettings(settings);
    tab->SetTargetTextField(tabParts.target);
    tab->SetButtonText(caption);
    tabObjects.push_back(button->gameObject());
    viewTabs.push_back(tab);
    x += tabWidth + kMargin;
  }

  // Right end of the bar, leaving the corner to the resize handle: close, then
  // the font size as "- 13.5 +".
  const float small = buttonHeight;
  // Right edge of the next part, counted from the bar's right end and moving left. Close starts at
  // -(14 + 3) = -17 and reaches -35; a double margin then puts "+" at -41, the size text at -59
  // and "-" at -93, which ends at -111.
  float right = -(kHandleSize + kMargin);
  Engine::Button* close = MakeButton("Close", title, {1, 0.5f}, {right, 0}, {small, small}, "x");
  right -= small + 2 * kMargin;
  Engine::Button* bigger =
      MakeButton("Font Bigger", title, {1, 0.5f}, {right, 0}, {small, small}, "+");
  right -= small;
  RectTransform* sizeRect = MakeBox("Font Size", title, {1, 0.5f}, {right, 0}, {34, small});
  Engine::Label* sizeText = AddLabel(sizeRect, "", kControlFontSize, Engine::TextAlignment::Center,
                                     Engine::VerticalAlignment::Middle);
  sizeText->SetWrap(false);
  right -= 34;
  Engine::Button* smaller =
      MakeButton("Font Smaller", title, {1, 0.5f}, {right, 0}, {small, small}, "-");
  // Both buttons write to the same size text and to both logs, so the log that is not shown keeps
  // up with the size and switching tabs shows no jump.
  for (auto [button, decrease] : {std::pair{smaller, true}, std::pair{bigger, false}}) {
    auto* changer = button->gameObject()->AddComponent<FontSizeChanger>();
    changer->SetDebugSettings(settings);
    changer->SetDecrease(decrease);
    changer->SetCurrentSizeText(sizeText);
    changer->AddFontToUpdate(consoleText);
    changer->AddFontToUpdate(loggerText);
  }

  // Command line: the field, then send and clear.
  const float actionWidth = 44;
  // The field ends at -(2 * 44 + 3 * 3) = -97 from the right: Send takes -94 to -50 and Clear -47
  // to -3, with a margin of 3 after each part.
  RectTransform* fieldRect = MakeRect("Input Field", content, {0, 0}, {1, 0}, {kMargin, kMargin},
                                      {-(2 * actionWidth + 3 * kMargin), kMargin + kInputHeight});
  AddImage(fieldRect, kFieldColor);
  auto* field = fieldRect->gameObject()->AddComponent<Engine::InputField>();
  RectTransform* fieldTextRect = MakeRect("Text", fieldRect, {0, 0}, {1, 1}, {5, 0}, {-5, 0});
  Engine::Label* fieldText = AddLabel(fieldTextRect, "", 13, Engine::TextAlignment::Left,
                                      Engine::VerticalAlignment::Middle);
  fieldText->SetWrap(false);
  fieldText->SetColor(Color::White());
  // Same inset and font size as the typed text, so the hint sits where typing will begin.
  RectTransform* placeholderRect =
      MakeRect("Placeholder", fieldRect, {0, 0}, {1, 1}, {5, 0}, {-5, 0});
  Engine::Label* placeholder =
      AddLabel(placeholderRect, "Type a command (help lists them)", 13, Engine::TextAlignment::Left,
               Engine::VerticalAlignment::Middle);
  placeholder->SetWrap(false);
  placeholder->SetColor(kPlaceholderColor);
  field->SetTextComponent(fieldText);
  field->SetPlaceholder(placeholder);

  Engine::Button* clear = MakeButton("Clear", content, {1, 0}, {-kMargin, kMargin},
                                     {actionWidth, kInputHeight}, "Clear");
  Engine::Button* send =
      MakeButton("Send", content, {1, 0}, {-(actionWidth + 2 * kMargin), kMargin},
                 {actionWidth, kInputHeight}, "Send");

  // The view comes after the window's parts, so they have all woken (the logger
  // tab listening, the buttons bound) when it sets the window up and hides it.
  RectTransform* viewRect = MakeRect("Debugger", rootRect, {0, 0}, {1, 1}, {0, 0}, {0, 0});
  auto* view = viewRect->gameObject()->AddComponent<DebuggerView>();
  view->SetDebugSettings(settings);
  view->SetContent(content);
  view->SetConsoleView(consoleView);
  view->SetLoggerView(loggerView);
  view->SetConsoleLogText(consoleText, consoleFitter);
  view->SetTesselLogText(loggerText, loggerFitter);
  view->SetLogList(listFitter, scroll);
  for (Engine::GameObject* tabObject : tabObjects) view->AddViewTabObject(tabObject);
  // The link goes both ways: the view gets the tab objects and each tab gets the view. It can only
  // be closed here because the tabs were made first.
  for (ViewTab* tab : viewTabs) tab->SetDebuggerView(view);

  consoleView->SetDebugSettings(settings);
  consoleView->SetDebuggerView(view);
  consoleView->SetConsoleInputField(field);
  consoleView->SetButtons(send, clear, close);
  consoleView->SetLogTextField(consoleText);
  loggerView->SetDebugSettings(settings);
  loggerView->SetDebuggerView(view);
  loggerView->SetLoggerTextField(loggerText);

  // The resize handle, drawn last so it is above the title bar's corner.
  RectTransform* handleRect =
      MakeBox("Resize Handle", content, {1, 1}, {0, 0}, {kHandleSize, kHandleSize});
  AddImage(handleRect, kTitleColor);
  RectTransform* gripRect = MakeRect("Grip", handleRect, {0, 0}, {1, 1}, {0, 0}, {0, 0});
  Engine::Label* grip = AddLabel(gripRect, "\u25E5", kHandleSize, Engine::TextAlignment::Center,
                                 Engine::VerticalAlignment::Middle);
  grip->SetWrap(false);
  grip->SetColor(kHandleColor);
  auto* resizer = handleRect->gameObject()->AddComponent<DebuggerResizer>();
  resizer->SetDebugSettings(settings);
  resizer->SetConsoleContent(content);

  // FontSizeChanger, for one, shows the size on its label in Awake and falls back to
  // GetDebugSettings() if it has no settings, so both had to be set before this.
  root->SetActive(true);
  return view;
}

}  // namespace

DebuggerView* DebuggerWindow::Create() {
  // Asked first so that the settings are not fetched when a window already exists.
  if (DebuggerView* live = DebuggerView::Instance()) return live;
  return Create(Settings::DebugSettings::GetDebugSettings());
}

DebuggerView* DebuggerWindow::Create(std::shared_ptr<Settings::DebugSettings> settings) {
  // A live window wins: the settings given here are then ignored, and even null does not throw.
  if (DebuggerView* live = DebuggerView::Instance()) return live;
  if (!settings) throw std::invalid_argument("DebuggerWindow::Create needs debug settings");
  return Build(settings);
}

}  // namespace Essentials::Debugging::Console
