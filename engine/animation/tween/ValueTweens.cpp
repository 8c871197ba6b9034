/*
 * Runs tweens that work through functions rather than on a fixed property, and builds the typing
 * effect on top of them. Custom makes the state, ties it to the target's token and starts it, and
 * Text is a Custom tween whose begin step splits both texts into pieces. Each update then only
 * joins pieces for the current fraction, so the splitting is done once per start.
 */
#include "engine/animation/tween/ValueTweens.h"

#include "engine/animation/tween/TweenState.h"
#include "engine/core/Random.h"

namespace Corvane::Engine {
namespace {

/// One piece for each character, with the tags around it attached so that they are never cut or left behind.
std::vector<std::string> SplitCharacters(std::string_view text, bool richText) {
    // With rich text, "<b>Hi</b>" becomes the two pieces "<b>H" and "i</b>". Opening tags wait in
    // `opening` for the next character.
    std::vector<std::string> pieces;
    std::string opening;
    while (!text.empty()) {
        // A '<' that meets another '<' before any '>' is no tag, so it is typed as a plain
        // character.
        const size_t tagEnd = richText && text[0] == '<' ? text.find_first_of("<>", 1) : text.npos;
        const bool isTag = tagEnd != text.npos && text[tagEnd] == '>';
        // At least one byte, so the loop always advances. The UTF-8 continuation bytes (10xxxxxx)
        // that follow are added, which keeps a character of several bytes in one piece.
        size_t length = isTag ? tagEnd + 1 : 1;
        while (length < text.size() && (text[length] & 0xC0) == 0x80) ++length;

        const std::string piece(text.substr(0, length));
        text.remove_prefix(length);
        // A closing tag joins the piece before it only while no opening tag waits. Otherwise it
        // would overtake that tag: "a<b></b>c" must give "a" and "<b></b>c".
        if (!isTag)
            pieces.push_back(std::exchange(opening, {}) + piece);
        else if (piece.starts_with("</") && !pieces.empty() && opening.empty())
            pieces.back() += piece;
        else
            opening += piece;
    }
    // Tags with no character after them still become a last piece, so the finished text is
    // complete.
    if (!opening.empty()) pieces.push_back(opening);
    return pieces;
}

std::string ScrambleAlphabet(const TypingOptions& options) {
    const std::string upper = "ABCDEFGHIJKLMNOPQRSTUVWXYZ";
    const std::string lower = "abcdefghijklmnopqrstuvwxyz";
    const std::string numerals = "0123456789";
    switch (options.scrambleMode) {
    case ScrambleMode::All: return upper + lower + numerals;
    case ScrambleMode::Uppercase: return upper;
    case ScrambleMode::Lowercase: return lower;
    case ScrambleMode::Numerals: return numerals;
    case ScrambleMode::Custom: return options.scrambleChars;
    default: return {};
    }
}

struct Typewriter {
    std::vector<std::string> oldText, newText, alphabet;

    std::string TextAt(float fraction) const {
        // The clamp keeps an ease that overshoots from indexing past the last piece.
        const size_t typed = size_t(RoundToInt(Clamp01(fraction) * float(newText.size())));
        std::string text;
        for (size_t i = 0; i < typed; ++i) text += newText[i];
        // Each piece not typed yet shows a random one, drawn afresh on each call. The old text
        // isn't shown in this mode.
        if (!alphabet.empty()) {
            for (size_t i = typed; i < newText.size(); ++i)
                text += alphabet[Random::Cosmetic().Range(0, int(alphabet.size()))];
            return text;
        }
        // The old text is used up at its own rate, so both end together. With 10 old and 4 new
        // pieces, fraction 0.5 gives 2 new ones and then old ones 5 to 9. `max` keeps an old piece
        // from showing where a new one has been typed.
        const size_t erased = size_t(RoundToInt(Clamp01(fraction) * float(oldText.size())));
        for (size_t i = std::max(typed, erased); i < oldText.size(); ++i) text += oldText[i];
        return text;
    }
};

}

Sequence Tweens::Sequence() {
    const auto state = std::make_shared<SequenceState>();
    state->Run();
    // Qualified because the plain name means this function here.
    return Engine::Sequence(state);
}

void Tweens::Kill(const TweenTarget& target) {
    if (target.token.Get()) TweenRunner::KillByTarget(target.token);
}

Tween Tweens::Custom(const TweenTarget& target, float seconds, std::function<std::function<void(float)>()> begin) {
    const auto state = std::make_shared<ValueTweenState>(std::move(begin));
    state->target = target.token;
    // A negative or NaN duration fails the comparison and becomes 0.
    state->duration = seconds > 0 ? seconds : 0;
    // Without a live target the tween is killed but still returned, so that callers can chain
    // settings on it as Text does.
    if (target.token.Get())
        state->Run();
    else
        state->Kill();
    return Tween(state);
}

Tween Tweens::Text(const TweenTarget& target, std::function<std::string()> get,
                   std::function<void(const std::string&)> set, std::string to, float seconds, TypingOptions options) {
    const auto begin = [=] {
        // `get` is called when the tween starts, not when it is made. The alphabet is split
        // without rich text, so a '<' in it is an ordinary character.
        const Typewriter typewriter{SplitCharacters(get(), options.richText), SplitCharacters(to, options.richText),
                                    SplitCharacters(ScrambleAlphabet(options), false)};
        return [set, typewriter](float fraction) { set(typewriter.TextAt(fraction)); };
    };
    return Custom(target, seconds, begin).SetEase(Ease::Linear);
}

}
