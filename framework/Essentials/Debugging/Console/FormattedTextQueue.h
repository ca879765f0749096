#pragma once
// The text of a console or logger tab: the formatted lines in a first-in
// first-out queue and their concatenation, which is what the tab's text field
// shows. Dropping the oldest line cuts exactly its characters from the front.

#include <cstddef>
#include <deque>
#include <string>

namespace Essentials::Debugging::Console {

class FormattedTextQueue {
 public:
  void Append(std::string formatted) {
    m_text += formatted;
    m_lines.push_back(std::move(formatted));
  }

  // Drops the oldest line; returns how many characters left the front.
  std::size_t RemoveOldest() {
    if (m_lines.empty()) return 0;
    const std::size_t cut = m_lines.front().size();
    m_text.erase(0, cut);
    m_lines.pop_front();
    return cut;
  }

  void Clear() {
    m_lines.clear();
    m_text.clear();
  }

  const std::deque<std::string>& Lines() const { return m_lines; }
  const std::string& Text() const { return m_text; }
  std::size_t Count() const { return m_lines.size(); }

 private:
  std::deque<std::string> m_lines;
  std::string m_text;
};

}  // namespace Essentials::Debugging::Console
