#include "engine/UI/WebTextEntry.h"

#ifdef __EMSCRIPTEN__
#include <emscripten/emscripten.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/Core/GameObject.h"
#include "engine/Core/Ref.h"
#include "engine/Math/Math.h"
#include "engine/UI/EventSystem.h"
#include "engine/UI/InputField.h"
#include "engine/UI/RectTransform.h"
#include "engine/UI/Screen.h"
#include "engine/UI/Utf8.h"

// The page's side: one <input> per tracked field, in Module.jurosText, which
// also tells tests what happened. Key events typed into an element stop
// there, so the game's own keyboard (SDL's listener on the window) never sees
// them twice; the element's value reaches the game on every change, a word
// still being composed included, so the canvas shows what is typed at once.
// clang-format off
EM_JS(void, juros_text_place, (int id, float x, float y, float w, float h, int numeric,
                               int limit, const char* text), {
  var t = Module.jurosText;
  if (!t) {
    t = Module.jurosText = { elements: {}, submitted: [], focusedId: 0 };
    var style = document.createElement('style');
    style.textContent = 'input.juros-text { position: fixed; margin: 0; padding: 0; border: 0;' +
      ' outline: none; background: transparent; color: transparent; caret-color: transparent;' +
      ' font-size: 16px; box-sizing: border-box; -webkit-user-select: text; user-select: text;' +
      ' -webkit-tap-highlight-color: transparent; }' +
      ' input.juros-text::selection { background: transparent; color: transparent; }';
    document.head.appendChild(style);
  }
  var el = t.elements[id];
  if (!el) {
    el = document.createElement('input');
    el.type = 'text';
    el.className = 'juros-text';
    el.autocomplete = 'off';
    el.spellcheck = false;
    el.setAttribute('autocorrect', 'off');
    el.setAttribute('enterkeyhint', 'done');
    el.dataset.field = String(id);
    var send = function() {
      var before = Array.from(el.value.slice(0, el.selectionStart || 0)).length;
      var clean = ccall('juros_text_edited', 'string', ['number', 'string', 'number'],
                        [id, el.value, before]);
      // The field's limit or its rules cut the text: the element follows,
      // except while a word is being composed (that would break it).
      if (!t.composing && clean !== el.value) el.value = clean;
    };
    el.addEventListener('compositionstart', function() { t.composing = true; });
    el.addEventListener('compositionend', function() { t.composing = false; send(); });
    el.addEventListener('input', send);
    el.addEventListener('focus', function() {
      t.focusedId = id;
      ccall('juros_text_focused', null, ['number'], [id]);
    });
    el.addEventListener('blur', function() {
      if (t.focusedId === id) t.focusedId = 0;
      t.composing = false;
      ccall('juros_text_blurred', null, ['number'], [id]);
    });
    var stop = function(e) { e.stopPropagation(); };
    el.addEventListener('keydown', function(e) {
      e.stopPropagation();
      if ((e.key === 'Enter' || e.keyCode === 13) && !e.isComposing) {
        e.preventDefault();
        t.submitted.push(el.value);
        ccall('juros_text_submitted', null, ['number'], [id]);
        el.blur();
      }
    });
    el.addEventListener('keyup', stop);
    el.addEventListener('keypress', stop);
    document.body.appendChild(el);
    t.elements[id] = el;
  }
  el.maxLength = limit > 0 ? limit : 524288;
  el.inputMode = numeric ? 'numeric' : 'text';
  if (numeric) el.setAttribute('pattern', '[0-9]*'); else el.removeAttribute('pattern');
  el.setAttribute('autocapitalize', numeric ? 'off' : 'words');
  if (document.activeElement !== el) el.value = UTF8ToString(text);
  // Game pixels (y down, from the canvas's corner) to the page's CSS pixels.
  var c = Module.canvas, box = c.getBoundingClientRect();
  var sx = c.width ? box.width / c.width : 1, sy = c.height ? box.height / c.height : 1;
  el.style.left = (box.left + x * sx) + 'px';
  el.style.top = (box.top + y * sy) + 'px';
  el.style.width = (w * sx) + 'px';
  el.style.height = (h * sy) + 'px';
  el.style.display = 'block';
});
EM_JS(void, juros_text_set, (int id, const char* text), {
  var el = Module.jurosText && Module.jurosText.elements[id];
  if (el && !Module.jurosText.composing) el.value = UTF8ToString(text);
});
EM_JS(void, juros_text_hide, (int id, int remove), {
  var t = Module.jurosText, el = t && t.elements[id];
  if (!el) return;
  if (document.activeElement === el) el.blur();
  if (remove) { el.remove(); delete t.elements[id]; } else el.style.display = 'none';
});
EM_JS(void, juros_text_focus, (int id, int focus), {
  var el = Module.jurosText && Module.jurosText.elements[id];
  if (!el) return;
  if (focus && document.activeElement !== el) el.focus({ preventScroll: true });
  if (!focus && document.activeElement === el) el.blur();
});
// clang-format on

namespace Engine {
namespace {

struct Entry {
  int id = 0;
  Ref<InputField> field;
  Rect placed;
  bool shown = false;
  bool numeric = false;
  int limit = 0;
  std::string text;  // what the element holds, as the game last knew it
};

std::vector<Entry> s_entries;
int s_nextId = 1;

Entry* Find(const InputField& field) {
  for (Entry& e : s_entries)
    if (e.field.Get() == &field) return &e;
  return nullptr;
}

InputField* FieldOf(int id) {
  for (Entry& e : s_entries)
    if (e.id == id) return e.field.Get();
  return nullptr;
}

// Whether a tap at the field's middle lands on it (no popup covers it).
bool Reachable(InputField& field, const Rect& r) {
  GameObject* self = field.gameObject();
  for (GameObject* h = EventSystem::Raycast(r.Center()); h;
       h = h->transform()->Parent() ? h->transform()->Parent()->gameObject() : nullptr) {
    if (h == self) return true;
  }
  return false;
}

}  // namespace

void WebTextEntry::Track(InputField& field) {
  Entry* entry = Find(field);
  if (!entry) {
    // Entries of fields gone without a word (destroyed with their scene).
    s_entries.erase(std::remove_if(s_entries.begin(), s_entries.end(),
                                   [](const Entry& e) {
                                     if (e.field) return false;
                                     juros_text_hide(e.id, 1);
                                     return true;
                                   }),
                    s_entries.end());
    s_entries.push_back({s_nextId++, &field, {}, false, false, 0, {}});
    entry = &s_entries.back();
  }
  auto* rt = dynamic_cast<RectTransform*>(field.transform());
  if (!rt) return;
  Rect r = rt->ScreenRect();
  const bool visible = field.IsInteractable() && r.width > 1 && r.height > 1 &&
                       (field.IsFocused() || Reachable(field, r));
  if (!visible) {
    if (entry->shown) juros_text_hide(entry->id, 0);
    entry->shown = false;
    return;
  }
  // y down from the top, as the page counts.
  Rect placed{r.x, static_cast<float>(Screen::Height()) - r.y - r.height, r.width, r.height};
  const bool numeric = field.GetKeyboardType() == InputField::KeyboardType::NumberPad;
  if (!entry->shown || !(placed == entry->placed) || numeric != entry->numeric ||
      field.CharacterLimit() != entry->limit) {
    entry->placed = placed;
    entry->numeric = numeric;
    entry->limit = field.CharacterLimit();
    entry->shown = true;
    entry->text = field.Text();
    juros_text_place(entry->id, placed.x, placed.y, placed.width, placed.height, numeric ? 1 : 0,
                     entry->limit, entry->text.c_str());
  } else if (field.Text() != entry->text) {
    entry->text = field.Text();  // changed by the game (code, a cleared message)
    juros_text_set(entry->id, entry->text.c_str());
  }
}

void WebTextEntry::Forget(InputField& field) {
  for (auto it = s_entries.begin(); it != s_entries.end(); ++it) {
    if (it->field.Get() != &field) continue;
    juros_text_hide(it->id, 1);
    s_entries.erase(it);
    return;
  }
}

void WebTextEntry::Focused(InputField& field) {
  if (Entry* e = Find(field); e && e->shown) juros_text_focus(e->id, 1);
}

void WebTextEntry::Ended(InputField& field) {
  if (Entry* e = Find(field)) juros_text_focus(e->id, 0);
}

}  // namespace Engine

// The page's element calls these (Module.ccall).
extern "C" {

EMSCRIPTEN_KEEPALIVE void juros_text_focused(int id) {
  if (Engine::InputField* field = Engine::FieldOf(id)) field->ActivateInputField();
}

// The element's whole value and its caret (in characters); returns the text
// the field took (its limit and rules applied), for the element to follow.
EMSCRIPTEN_KEEPALIVE const char* juros_text_edited(int id, const char* value, int caret) {
  static std::string s_taken;
  s_taken.clear();
  Engine::InputField* field = Engine::FieldOf(id);
  if (!field) return value;
  if (!field->IsFocused()) field->ActivateInputField();
  field->SetText(value ? value : "");
  std::size_t at = 0;
  for (int i = 0; i < caret && at < field->Text().size(); ++i)
    at = Engine::Utf8::Next(field->Text(), at);
  field->SetCaretPosition(at);
  s_taken = field->Text();
  for (Engine::Entry& e : Engine::s_entries)
    if (e.id == id) e.text = s_taken;
  return s_taken.c_str();
}

EMSCRIPTEN_KEEPALIVE void juros_text_submitted(int id) {
  if (Engine::InputField* field = Engine::FieldOf(id)) field->Submit();
}

EMSCRIPTEN_KEEPALIVE void juros_text_blurred(int id) {
  if (Engine::InputField* field = Engine::FieldOf(id)) field->DeactivateInputField();
}
}

#else

namespace Engine {

void WebTextEntry::Track(InputField&) {}
void WebTextEntry::Forget(InputField&) {}
void WebTextEntry::Focused(InputField&) {}
void WebTextEntry::Ended(InputField&) {}

}  // namespace Engine

#endif
