/*
 * Turns label markup into lines of styled runs, and joins such lines back into plain text. The
 * parser scans the string once, remembering where the pending plain stretch began. At a line break
 * or recognized tag it hands that stretch to a builder before changing the builder's state, so
 * text gets the style in force where it stood. The builder keeps a stack of complete styles with
 * the label's own at the bottom.
 */
#include "engine/ui/RichText.h"

#include <cstdlib>

namespace engine {

namespace {

struct Style {
    Color color;
    float size;
    bool bold;
};

class Builder {
public:
    explicit Builder(Style base) {
        styles_.push_back(base);
        lines_.emplace_back();
    }

    // Extends the last run when the style is unchanged, so a rejected tag kept as text does not
    // split a run.
    void text(std::string_view s) {
        if (s.empty()) return;
        auto& runs = lines_.back().runs;
        const Style& st = styles_.back();
        if (!runs.empty() && runs.back().color == st.color && runs.back().size == st.size &&
            runs.back().bold == st.bold)
            runs.back().text.append(s);
        else
            runs.push_back({std::string(s), st.color, st.size, st.bold});
    }
    void lineBreak() { lines_.emplace_back(); }
    void push(Style s, char kind) {
        styles_.push_back(s);
        kinds_.push_back(kind);
    }
    // Closes the innermost tag of that kind; false when none is open.
    bool pop(char kind) {
        for (size_t i = kinds_.size(); i-- > 0;)
            if (kinds_[i] == kind) {
                // Tag i owns the style at i + 1, because the base style has no tag; both entries
                // must go together or the later pairs shift.
                kinds_.erase(kinds_.begin() + static_cast<std::ptrdiff_t>(i));
                styles_.erase(styles_.begin() + static_cast<std::ptrdiff_t>(i) + 1);
                rebuild(kind);
                return true;
            }
        return false;
    }
    const Style& current() const { return styles_.back(); }
    const Style& base() const { return styles_.front(); }
    std::vector<TextLine> take() { return std::move(lines_); }

private:
    // After closing an outer tag the inner ones keep their own attribute but inherit the
    // others from what is still open below them.
    void rebuild(char) {
        // Works upward from the base, so each style copies a neighbor that is already corrected.
        // If color and then b are open and color closes first, the text that follows is bold in
        // the base color.
        for (size_t i = 1; i < styles_.size(); ++i) {
            Style own = styles_[i];
            styles_[i] = styles_[i - 1];
            char k = kinds_[i - 1];
            if (k == 'c') styles_[i].color = own.color;
            if (k == 's') styles_[i].size = own.size;
            if (k == 'b') styles_[i].bold = own.bold;
        }
    }

    std::vector<Style> styles_;
    std::vector<char> kinds_;
    std::vector<TextLine> lines_;
};

// Accepts digits with at most one point and a final '%', so signs, spaces and exponents fail;
// "150%" gives 150. out is written only on success.
bool parsePercent(std::string_view v, float& out) {
    if (v.size() < 2 || v.back() != '%') return false;
    std::string digits(v.substr(0, v.size() - 1));
    if (digits.empty() || digits.size() > 6) return false;
    size_t dots = 0;
    for (char c : digits) {
        if (c == '.')
            ++dots;
        else if (c < '0' || c > '9')
            return false;
    }
    if (dots > 1 || digits == ".") return false;
    out = std::strtof(digits.c_str(), nullptr);
    return true;
}

}  // namespace

std::vector<TextLine> RichText::parse(std::string_view text, Color baseColor, float baseSize, bool richText,
                                      bool baseBold) {
    Builder b(Style{baseColor, baseSize, baseBold});
    size_t i = 0;
    size_t plainStart = 0;
    auto flush = [&](size_t end) {
        if (end > plainStart) b.text(text.substr(plainStart, end - plainStart));
        plainStart = end;
    };
    while (i < text.size()) {
        char c = text[i];
        if (c == '\n') {
            flush(i);
            b.lineBreak();
            plainStart = ++i;
            continue;
        }
        if (c != '<' || !richText) {
            ++i;
            continue;
        }
        size_t close = text.find('>', i + 1);
        size_t nextOpen = text.find('<', i + 1);
        // Another '<' before the next '>' means this one opens nothing; stepping one character on
        // lets the later '<' be tried as a tag.
        if (close == std::string_view::npos || (nextOpen != std::string_view::npos && nextOpen < close)) {
            ++i;  // no tag here: the '<' is text
            continue;
        }
        std::string_view tag = text.substr(i + 1, close - i - 1);
        bool understood = false;
        if (tag == "br") {
            flush(i);
            b.lineBreak();
            understood = true;
        } else if (tag == "/color" || tag == "/size" || tag == "/b") {
            flush(i);
            // If nothing of that kind is open, the pending stretch now starts at this '<', so the
            // closing tag stays in it as text.
            understood = b.pop(tag == "/color" ? 'c' : tag == "/size" ? 's' : 'b');
        } else if (tag == "b") {
            flush(i);
            b.push(Style{b.current().color, b.current().size, true}, 'b');
            understood = true;
        } else if (tag.substr(0, 6) == "color=") {
            if (auto col = Color::fromHex(tag.substr(6)); col && tag.size() > 6 && tag[6] == '#') {
                flush(i);
                b.push(Style{*col, b.current().size, b.current().bold}, 'c');
                understood = true;
            }
        } else if (tag.substr(0, 5) == "size=") {
            float percent = 0.0f;
            if (parsePercent(tag.substr(5), percent)) {
                flush(i);
                // Percentages refer to the label's size, not the enclosing tag's: at base 20, 50%
                // inside 200% gives 10, not 20.
                b.push(Style{b.current().color, b.base().size * percent / 100.0f, b.current().bold}, 's');
                understood = true;
            }
        }
        if (understood) {
            i = close + 1;
            plainStart = i;
        } else {
            ++i;  // left as written
        }
    }
    flush(text.size());
    return b.take();
}

std::string RichText::plainText(const std::vector<TextLine>& lines) {
    std::string out;
    for (size_t l = 0; l < lines.size(); ++l) {
        // The break goes before each line but the first, so blank lines survive as consecutive
        // breaks.
        if (l) out += '\n';
        for (const auto& r : lines[l].runs) out += r.text;
    }
    return out;
}

}  // namespace engine
