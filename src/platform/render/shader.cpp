/*
 * Turns a shader file into a Shader asset once its text has passed a chain of checks, which stops
 * with an exception at the first breach. Import looks at the size and at stray bytes,
 * CheckLineLengths at the lines, and then Reading takes terms from Terms in a single pass: it
 * records directives, prices macros and collects a Cost for each function. Calls are added up only
 * after that pass, when the functions are all known. The names held meanwhile are views into the
 * source string, which must stay alive and unmoved until Read returns.
 */
#include "platform/render/shader.h"

#include <fmt/format.h>

#include <algorithm>
#include <fstream>
#include <iterator>
#include <map>
#include <string_view>

#include "platform/runtime/errors.h"
#include "platform/runtime/text.h"

namespace Qwyn {
namespace {

using Directive = Shader::Directive;

bool IsWordStart(char character) {
    return (character >= 'a' && character <= 'z') || (character >= 'A' && character <= 'Z') || character == '_';
}
bool IsWordPart(char character) { return IsWordStart(character) || (character >= '0' && character <= '9'); }
// A `do` loop is counted by its closing `while`, so it counts once.
bool IsLoop(std::string_view token) { return token == "for" || token == "while"; }

// Stops at 5,000,000, a thousand times the limit: a chain of calls that doubles at each step
// cannot overflow, and a capped sum still shows as too large.
std::uint64_t Added(std::uint64_t a, std::uint64_t b) { return std::min(a + b, Shader::kMaxTerms * 1000); }

/// Fails at the first logical line, one continued with `\` included, that is longer than a shader may have.
void CheckLineLengths(std::string_view text) {
    std::size_t length = 0;
    std::int32_t line = 1, start = 1;
    // Goes one step past the last byte, so that a last line without a line end is measured too.
    for (std::size_t at = 0; at <= text.size(); ++at) {
        if (at < text.size() && !EndsLine(text, at)) {
            // The second byte of "\r\n", and those that continue a character of UTF-8, add nothing.
            const bool isPart = text[at] == '\n' || (static_cast<unsigned char>(text[at]) & 0xC0) == 0x80;
            length += isPart ? 0 : 1;
            continue;
        }
        const bool isContinued = at < text.size() && at > 0 && text[at - 1] == '\\';
        if (isContinued) {
            // The backslash was counted one step earlier and is taken off again, so the length is
            // at least 1 here.
            --length;
        } else {
            if (length > Shader::kMaxLineLength) {
                throw LineContentError(start,
                                       fmt::format("expected a line of at most {} characters, and this one has {}",
                                                   Shader::kMaxLineLength, length));
            }
            length = 0;
            start = line + 1;
        }
        ++line;
    }
}

/// The words, numbers and marks of the text, each a term, with the line of each. Comments are passed over.
class Terms {
public:
    struct Term {
        std::string_view text;
        std::int32_t line;
        bool startsLine;  ///< Nothing but blanks and comments stand before it on its line.
        bool isGlued;     ///< Nothing stands between it and the term before.
    };

    explicit Terms(std::string_view text) : _text(text) {}

    /// Empty at the end.
    Term Next() {
        // Turns false at the first blank, line end or comment passed over, so the very first term
        // of a text counts as glued.
        bool isGlued = true;
        while (_at < _text.size()) {
            if (EndsLine(_text, _at)) {
                _startsLine = true;
                ++_line;
            } else if (_text.substr(_at, 2) == "//") {
                while (_at + 1 < _text.size() && !EndsLine(_text, _at + 1)) ++_at;
            } else if (_text.substr(_at, 2) == "/*") {
                for (_at += 2; _at < _text.size() && _text.substr(_at, 2) != "*/"; ++_at) _line += EndsLine(_text, _at);
                ++_at;
            } else if (std::string_view(" \t\n\v\f\\").find(_text[_at]) == std::string_view::npos) {
                break;
            }
            ++_at;
            isGlued = false;
        }
        if (_at >= _text.size()) {
            // A comment that is never closed leaves the position beyond the end, where substr in
            // RestOfLine would throw.
            _at = _text.size();
            return {};
        }
        const std::size_t start = _at++;
        // Words and numbers run on over dots, so `1.5` and `color.rgb` are one term each. Other
        // characters stand alone, so `+=` makes two terms.
        if (IsWordPart(_text[start]) || _text[start] == '.') {
            while (_at < _text.size() && (IsWordPart(_text[_at]) || _text[_at] == '.')) ++_at;
        }
        // Clears the flag as it is read, so that only the first term after a line end carries it.
        return {_text.substr(start, _at - start), _line, std::exchange(_startsLine, false), isGlued};
    }

    /// The rest of the line, continued lines included, as text of its own.
    std::string_view RestOfLine() {
        const std::size_t start = _at;
        // Stops before the line end and does not consume it: the following Next() must meet it to
        // count the line and to set _startsLine, without which a directive on the next line would
        // not be recognised.
        while (_at < _text.size() && !(EndsLine(_text, _at) && _text[_at - 1] != '\\')) {
            _line += EndsLine(_text, _at);
            ++_at;
        }
        return _text.substr(start, _at - start);
    }

private:
    std::string_view _text;
    std::size_t _at = 0;
    std::int32_t _line = 1;
    bool _startsLine = true;
};

/// What a name costs where it is written: a macro its own text, and a function all that it calls.
struct Cost {
    std::uint64_t terms = 0;
    std::int32_t loops = 0;
    std::vector<std::string_view> calls;  ///< Words followed by a parenthesis, which may name functions.
    std::vector<std::string_view> words;
    // Of a macro's `#define`, or of the first term of a declaration or function. CostOf leaves it
    // at 0 for the caller to fill.
    std::int32_t line = 0;
};

// Counts the text as written and looks up no macros, which is enough because Define refuses a
// macro that names another. `(a * f(b))` gives 8 terms, the words a, f and b, and one call, f.
Cost CostOf(std::string_view text) {
    Cost cost;
    Terms terms(text);
    std::string_view last;
    for (Terms::Term term = terms.Next(); !term.text.empty(); term = terms.Next()) {
        ++cost.terms;
        cost.loops += IsLoop(term.text);
        if (IsWordStart(term.text[0])) cost.words.push_back(term.text);
        if (term.text == "(" && !last.empty() && IsWordStart(last[0])) cost.calls.push_back(last);
        last = term.text;
    }
    return cost;
}

/// Reads the directives, and bounds the macros, the loops and the terms of each declaration and function.
class Reading {
public:
    explicit Reading(std::string_view text) : _terms(text) {}

    std::vector<Directive> Read() {
        std::string_view last;
        for (Terms::Term term = _terms.Next(); !term.text.empty(); term = _terms.Next()) {
            if (term.text == "#" && term.startsLine) {
                ReadDirective(term.line);
                // Forgets the word before the directive, so that a parenthesis on the line after
                // is not taken for a call of it.
                last = {};
                continue;
            }
            Add(term, last);
            last = term.text;
        }
        // Text that ends without its last `;` or `}` is still checked as an item.
        if (_item.terms > 0) EndItem();
        const Cost* first = nullptr;
        std::string_view firstName;
        for (const auto& [name, function] : _functions) {
            // Picks the smallest function above the limit. A caller costs more than what it calls,
            // so if a helper has 6000 terms and main, which calls it, has 6100, the error names
            // the helper, where the excess begins.
            if (Inlined(name) > Shader::kMaxTerms && (!first || Inlined(name) < Inlined(firstName))) {
                first = &function;
                firstName = name;
            }
        }
        if (first) {
            throw LineContentError(first->line, fmt::format("expected at most {} terms in a function, with what it "
                                                            "calls written out, and {} has {}",
                                                            Shader::kMaxTerms, firstName, Inlined(firstName)));
        }
        return std::move(_directives);
    }

private:
    void ReadDirective(std::int32_t line) {
        const Terms::Term kind = _terms.Next();
        if (kind.line != line) return;  // A lone '#'.
        // The rest is read as a text of its own, so that looking for a name cannot run on into the
        // next line. Its terms count their lines from 1, which is why `line` is used for
        // directives instead. None of them adds to the current item.
        const std::string_view rest = _terms.RestOfLine();
        Terms words(rest);
        const Terms::Term name = words.Next();
        const auto add = [&](Directive::Kind directiveKind, std::string_view directiveName = {}) {
            // Copies the name, since Import moves the source string away after the reading.
            _directives.push_back({directiveKind, std::string(directiveName), line});
        };
        if (kind.text == "line") throw LineContentError(line, "expected no #line: the lines are those of the file");
        if (kind.text == "ifdef") add(Directive::Kind::IfDefined, name.text);
        if (kind.text == "ifndef") add(Directive::Kind::IfNotDefined, name.text);
        if (kind.text == "else") add(Directive::Kind::Else);
        if (kind.text == "endif") add(Directive::Kind::EndIf);
        if (kind.text == "if" || kind.text == "elif") {
            add(kind.text == "if" ? Directive::Kind::If : Directive::Kind::ElseIf);
            // Keeps one term of lookahead, as the name may stand with or without parentheses: `#if
            // defined(A) && defined B` records If, then Defined A and Defined B.
            for (Terms::Term word = name, next = words.Next(); !word.text.empty(); word = next, next = words.Next()) {
                if (word.text != "defined") continue;
                add(Directive::Kind::Defined, next.text == "(" ? words.Next().text : next.text);
            }
        }
        // The name may be used afresh, but _defineCount is not lowered: the limit is on
        // definitions written, not on macros alive at once.
        if (kind.text == "undef") _macros.erase(name.text);
        if (kind.text == "define") Define(name, words, line);
    }

    void Define(Terms::Term name, Terms& words, std::int32_t line) {
        if (++_defineCount > Shader::kMaxDefines) {
            throw LineContentError(
                line, fmt::format("expected at most {} macros, and this is one more", Shader::kMaxDefines));
        }
        const Terms::Term next = words.Next();
        // Only a parenthesis that touches the name starts parameters: `#define A(x)` is refused,
        // while `#define A (1)` has a body of three terms.
        if (next.text == "(" && next.isGlued) {
            throw LineContentError(line, fmt::format("expected a macro without parameters, which {} has", name.text));
        }
        // The first term of the body has already been taken from `words`, so the view reaches from
        // its start to the end of the line. A macro without a body costs nothing.
        Cost body = CostOf(next.text.empty() ? std::string_view()
                                             : std::string_view(next.text.data(), words.RestOfLine().end()));
        body.line = line;
        // A macro that names another could double the text at each step.
        for (const std::string_view word : body.words) {
            if (_macros.contains(word)) {
                throw LineContentError(
                    line, fmt::format("expected a macro that names no other, and {} names {}", name.text, word));
            }
        }
        // The other order needs a check too, since macros are expanded where they are used:
        // `#define A B` passes while B is unknown, and a later `#define B 1` is refused here.
        for (const auto& [other, cost] : _macros) {
            if (std::ranges::find(cost.words, name.text) != cost.words.end()) {
                throw LineContentError(line, fmt::format("expected a macro that names no other, and {} on line {} "
                                                         "names {}",
                                                         other, cost.line, name.text));
            }
        }
        _macros[name.text] = std::move(body);
        _directives.push_back({Directive::Kind::Define, std::string(name.text), line});
    }

    // Adds one term to the current item, with a macro at the price of its body, and ends the item
    // at its closing brace or semicolon.
    void Add(const Terms::Term& term, std::string_view last) {
        if (_item.terms == 0) _item.line = term.line;
        const auto macro = _macros.find(term.text);
        const bool isMacro = macro != _macros.end();
        _item.terms = Added(_item.terms, isMacro ? macro->second.terms : 1);
        _loops += isMacro ? macro->second.loops : IsLoop(term.text);
        if (_loops > Shader::kMaxLoops) {
            throw LineContentError(term.line,
                                   fmt::format("expected at most {} loops, and this is one more", Shader::kMaxLoops));
        }
        // Constructors such as `vec3(` and keywords such as `if (` are collected as calls too.
        // They do no harm, because Inlined gives 0 for a name that is no function of the text.
        const bool isAfterWord = !last.empty() && IsWordStart(last[0]);
        if (isMacro) _item.calls.insert(_item.calls.end(), macro->second.calls.begin(), macro->second.calls.end());
        if (term.text == "(" && isAfterWord) {
            // The first word before a parenthesis outside braces is the name: in `float f(vec2 p)
            // {` it is f. It matters only if the item turns out to be a function.
            if (_depth == 0 && _name.empty()) _name = last;
            _item.calls.push_back(last);
        }
        // A body opens right after `)`. The brace of a struct or uniform block follows a name, so
        // such an item runs on to its `;`.
        if (term.text == "{" && ++_depth == 1 && last == ")") _isFunction = true;
        // A stray `}` at depth 0 is passed over, so the depth never falls below 0.
        if (term.text == "}" && _depth > 0 && --_depth == 0 && _isFunction) EndItem();
        if (term.text == ";" && _depth == 0) EndItem();
    }

    void EndItem() {
        if (_isFunction) {
            // Overloads, and versions of a function in different branches of an `#ifdef`, share
            // one entry by name: two of 300 and 200 terms count as 500, and the line stays that of
            // the first.
            Cost& function = _functions[_name];
            if (function.terms == 0) function.line = _item.line;
            function.terms = Added(function.terms, _item.terms);
            function.calls.insert(function.calls.end(), _item.calls.begin(), _item.calls.end());
        } else if (_item.terms > Shader::kMaxTerms) {
            throw LineContentError(_item.line, fmt::format("expected at most {} terms in a declaration, and this one "
                                                           "has {}",
                                                           Shader::kMaxTerms, _item.terms));
        }
        _item = {};
        _name = {};
        _isFunction = false;
    }

    /// The terms of a function with each that it calls written out in its place. A function that calls itself, which
    /// the compiler refuses, adds nothing.
    std::uint64_t Inlined(std::string_view name) {
        const auto function = _functions.find(name);
        if (function == _functions.end()) return 0;
        // The 0 stored before the calls are followed is what ends a recursion. Keeping results
        // also means that a function is worked out once, however many calls lead to it.
        const auto [known, isNew] = _inlined.try_emplace(name, 0);
        if (!isNew) return known->second;
        std::uint64_t terms = function->second.terms;
        // Each call written counts: a function of 10 terms that calls one of 20 terms twice comes
        // to 50.
        for (const std::string_view called : function->second.calls) terms = Added(terms, Inlined(called));
        return _inlined[name] = terms;
    }

    Terms _terms;
    std::vector<Directive> _directives;
    std::map<std::string_view, Cost, std::less<>> _macros;
    std::map<std::string_view, Cost, std::less<>> _functions;
    std::map<std::string_view, std::uint64_t, std::less<>> _inlined;
    std::size_t _defineCount = 0;
    // Runs over the whole text and is not reset by EndItem. A loop in a macro's body counts at
    // each use of the macro.
    std::int32_t _loops = 0;
    std::int32_t _depth = 0;
    Cost _item;
    std::string_view _name;
    bool _isFunction = false;
};

}  // namespace

Shader& Shader::Import(const std::filesystem::path& file) {
    std::error_code error;
    // Spares reading a huge file. The error is tested first, because a failed file_size returns
    // the largest number there is; the stream then reports the failure.
    if (const std::uintmax_t bytes = std::filesystem::file_size(file, error); !error && bytes > kMaxBytes) {
        throw ContentError(fmt::format("expected a shader of at most {} bytes, and this one has {}", kMaxBytes, bytes));
    }
    std::ifstream stream(file, std::ios::binary);
    if (!stream) throw ContentError("the file cannot be read");
    std::string source(std::istreambuf_iterator<char>(stream), {});
    // Checks what was really read, as the size may have been unavailable or have changed since.
    if (source.size() > kMaxBytes) {
        throw ContentError(fmt::format("expected a shader of at most {} bytes, and this one has more", kMaxBytes));
    }
    // UTF-8 may begin with a mark of its byte order, which is no part of the text.
    if (source.starts_with("\xEF\xBB\xBF")) source.erase(0, 3);
    // A compiler reads the text only up to it, and complains of what is missing after.
    if (const std::size_t nul = source.find('\0'); nul != std::string::npos) {
        std::int32_t line = 1;
        for (std::size_t at = 0; at < nul; ++at) line += EndsLine(source, at) ? 1 : 0;
        throw LineContentError(line, "expected text, and a NUL byte stands here");
    }
    CheckLineLengths(source);
    std::vector<Directive> directives = Reading(source).Read();
    return Create<Shader>(std::move(source), std::move(directives));
}

}  // namespace Qwyn
