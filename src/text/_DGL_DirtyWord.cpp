/*
 * Finds listed words in a text and masks the one with the lowest list index. Loading goes through
 * Add, which drops the matcher, and the next fast search rebuilds it from the whole list.
 * FirstOccurring runs the text through the matcher; Contains needs only a hit, while Filter hands
 * the winning word to ReplaceAll. The plain variants walk the list themselves and share only
 * ReplaceAll with the fast path.
 */
#include "text/_DGL_DirtyWord.h"

#include <algorithm>
#include <array>
#include <deque>
#include <limits>

#include "platform/files.h"

namespace {

// Larger than a real list index, so std::min and the < comparison need no special case for states
// where no word ends.
constexpr int32_t NoWord = std::numeric_limits<int32_t>::max();

// The word must not be empty, or from would stop advancing and the loop would not end; both
// callers rule that out. Masking "aa" in "aaa" finds it at 0, goes on from 2 and appends the
// remaining "a", giving "**a".
std::string ReplaceAll(const std::string& text, const std::string& word) {
  std::string result;
  size_t from = 0;
  for (size_t at = text.find(word); at != std::string::npos; at = text.find(word, from)) {
    result.append(text, from, at - from);
    result += "**";
    from = at + word.size();
  }
  result.append(text, from, std::string::npos);
  return result;
}

}  // namespace

// Aho-Corasick automaton over the list's bytes. Each state knows the smallest
// list index among the words that end there (through its suffix links too), so
// one pass over a text finds the first listed word that occurs anywhere in it.
struct DGL_DirtyWord::Matcher {
  struct Edge {
    uint8_t Byte;
    int32_t Target;
  };
  std::array<int32_t, 256> Root{};     // dense transitions of the start state
  // With the words "ab" and "cd" the states are start, "a", "ab", "c", "cd", and EdgeBegin is 0,
  // 2, 3, 3, 4, 4.
  std::vector<int32_t> EdgeBegin;       // state -> first edge; EdgeBegin[state + 1] ends them
  std::vector<Edge> Edges;              // trie edges, grouped by state
  // State of the longest proper suffix that also begins a listed word; 0 when there is none.
  std::vector<int32_t> Fail;
  std::vector<int32_t> MinWord;

  explicit Matcher(const std::vector<std::unique_ptr<DirtyWordRecord>>& list) {
    // Trie with per-state child lists while building.
    std::vector<std::vector<Edge>> children(1);
    std::vector<int32_t> minWord(1, NoWord);
    for (size_t w = 0; w < list.size(); ++w) {
      const std::string& word = list[w]->Word;
      // An empty word would end in the start state and so match everything. Its index w is still
      // used up, which keeps the indexes equal to those of FList.
      if (word.empty()) continue;
      int32_t state = 0;
      for (const char c : word) {
        const uint8_t b = uint8_t(c);
        auto& kids = children[size_t(state)];
        auto it = std::find_if(kids.begin(), kids.end(), [b](const Edge& e) { return e.Byte == b; });
        if (it != kids.end()) {
          state = it->Target;
        } else {
          const int32_t next = int32_t(children.size());
          // Must come before emplace_back, which may move the outer vector and leave kids
          // dangling.
          kids.push_back({b, next});
          children.emplace_back();
          minWord.push_back(NoWord);
          state = next;
        }
      }
      // A word listed twice ends in the same state and keeps its lower index.
      minWord[size_t(state)] = std::min(minWord[size_t(state)], int32_t(w));
    }
    const size_t n = children.size();
    EdgeBegin.assign(n + 1, 0);
    for (size_t s = 0; s < n; ++s) {
      // Child relies on this order to stop early.
      std::sort(children[s].begin(), children[s].end(),
                [](const Edge& a, const Edge& b) { return a.Byte < b.Byte; });
      EdgeBegin[s + 1] = EdgeBegin[s] + int32_t(children[s].size());
      Edges.insert(Edges.end(), children[s].begin(), children[s].end());
    }
    // Suffix links breadth first; the root's missing edges lead back to it.
    Fail.assign(n, 0);
    Root.fill(0);
    std::deque<int32_t> queue;
    for (const Edge& e : children[0]) {
      Root[e.Byte] = e.Target;
      queue.push_back(e.Target);
    }
    while (!queue.empty()) {
      const int32_t s = queue.front();
      queue.pop_front();
      // The suffix state is shorter, so breadth-first order has already finished it. With "abc" at
      // index 0 and "b" at 1, state "ab" takes over 1 from "b".
      minWord[size_t(s)] = std::min(minWord[size_t(s)], minWord[size_t(Fail[size_t(s)])]);
      for (const Edge& e : children[size_t(s)]) {
        // Step already works here: the edges and Root are complete, and it follows only links of
        // shallower states, which are set.
        Fail[size_t(e.Target)] = Step(Fail[size_t(s)], e.Byte);
        queue.push_back(e.Target);
      }
    }
    MinWord = std::move(minWord);
  }

  int32_t Child(int32_t state, uint8_t b) const {
    for (int32_t i = EdgeBegin[size_t(state)]; i < EdgeBegin[size_t(state) + 1]; ++i) {
      if (Edges[size_t(i)].Byte == b) return Edges[size_t(i)].Target;
      if (Edges[size_t(i)].Byte > b) break;
    }
    return -1;
  }

  // Each suffix link leads to a shorter state, so the loop ends at the start state at the latest,
  // where Root has an answer for every byte.
  int32_t Step(int32_t state, uint8_t b) const {
    while (state != 0) {
      const int32_t next = Child(state, b);
      if (next >= 0) return next;
      state = Fail[size_t(state)];
    }
    return Root[b];
  }
};

// XOR with the same key undoes itself, so this also scrambles a plain line.
std::string UnscrambleWordLine(const std::string& line) {
  std::string result = line;
  for (char& c : result) c = char(uint8_t(c) ^ WordListKey);
  return result;
}

DGL_DirtyWord::DGL_DirtyWord() = default;
// Defined here because destroying FMatcher needs the complete Matcher type.
DGL_DirtyWord::~DGL_DirtyWord() = default;

void DGL_DirtyWord::LoadFromFile(const std::string& fileName) {
  if (!Files::FileExists(fileName)) return;
  std::string data = Files::ReadAll(fileName);
  // The end mark and the line ends are searched in the raw bytes, before any unscrambling.
  const size_t eof = data.find('\x1A');  // a byte 26 ends a text file
  if (eof != std::string::npos) data.resize(eof);
  size_t pos = 0;
  while (pos < data.size()) {
    const size_t end = data.find_first_of("\r\n", pos);
    // An empty line is added too, as an empty word, and takes a list index.
    Add(UnscrambleWordLine(data.substr(pos, end == std::string::npos ? std::string::npos : end - pos)));
    if (end == std::string::npos) break;
    // After a CR, everything up to the next LF is skipped; without a further LF, reading ends.
    const size_t lf = data.find('\n', end);
    pos = lf == std::string::npos ? data.size() : lf + 1;
  }
}

void DGL_DirtyWord::Add(const std::string& word) {
  FList.push_back(std::make_unique<DirtyWordRecord>(DirtyWordRecord{word}));
  FMatcher.reset();
}

const DGL_DirtyWord::Matcher& DGL_DirtyWord::GetMatcher() const {
  if (!FMatcher) FMatcher = std::make_unique<Matcher>(FList);
  return *FMatcher;
}

// A later hit may have a lower index, so the whole text is read unless any hit will do or index 0,
// which nothing can beat, is found.
int64_t DGL_DirtyWord::FirstOccurring(const std::string& text, bool anyWillDo) const {
  const Matcher& m = GetMatcher();
  int32_t best = NoWord;
  int32_t state = 0;
  for (const char c : text) {
    state = m.Step(state, uint8_t(c));
    const int32_t found = m.MinWord[size_t(state)];
    if (found < best) {
      best = found;
      if (anyWillDo || best == 0) break;
    }
  }
  return best == NoWord ? -1 : best;
}

bool DGL_DirtyWord::Contains(const std::string& text) const {
  return FirstOccurring(text, true) >= 0;
}

std::string DGL_DirtyWord::Filter(const std::string& text) const {
  const int64_t first = FirstOccurring(text, false);
  return first < 0 ? text : ReplaceAll(text, FList[size_t(first)]->Word);
}

// Going in list order, the first hit has the lowest index, which is why FilterPlain can return at
// once and still agree with Filter.
bool DGL_DirtyWord::ContainsPlain(const std::string& text) const {
  for (const auto& record : FList)
    if (!record->Word.empty() && text.find(record->Word) != std::string::npos) return true;
  return false;
}

std::string DGL_DirtyWord::FilterPlain(const std::string& text) const {
  for (const auto& record : FList)
    if (!record->Word.empty() && text.find(record->Word) != std::string::npos)
      return ReplaceAll(text, record->Word);
  return text;
}
