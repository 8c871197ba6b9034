/*
 * Turns styled text into glyphs with advances in em, and rates for each character how well a line
 * may end before it. Shape drives the steps over one ShapedText: directions and breaks come from a
 * UTF-16 copy, language passes then adjust the breaks, and scripts and typefaces cut the text into
 * runs for the shaper. All steps share character indices, so the source, its styles, the scripts
 * and the typeface choices have to stay in step. The language passes rework what the general rules
 * left, so they must run after them.
 */
#include "engine/text/Shaping.h"

#include "engine/text/Unicode.h"

#include <thai/thwbrk.h>
#include <unicode/ubidi.h>
#include <unicode/ubrk.h>
#include <unicode/uscript.h>
#include <unicode/utf16.h>

#include <algorithm>
#include <memory>

namespace Corvane::Engine {
namespace {

/// The Unicode library reads UTF-16; this copy remembers which character each unit came from.
struct Utf16Copy {
    explicit Utf16Copy(std::u32string_view text) {
        for (size_t index = 0; index < text.size(); ++index) {
            if (text[index] > 0xFFFF) units.push_back(U16_LEAD(text[index]));
            units.push_back(text[index] > 0xFFFF ? U16_TRAIL(text[index]) : static_cast<char16_t>(text[index]));
            // Fills one entry for a plain character and two for a surrogate pair: "a", U+1F600,
            // "b" make four units that map to 0, 1, 1, 2.
            characterOf.resize(units.size(), index);
        }
    }

    int32_t Length() const { return static_cast<int32_t>(units.size()); }

    std::u16string units;
    std::vector<size_t> characterOf;
};

void FindDirections(const Utf16Copy& text, bool preferRightToLeft, ShapedText& shaped) {
    // Without right-to-left text the defaults stand: level 0 and a left-to-right paragraph, even
    // when preferRightToLeft is set.
    if (!Unicode::ContainsRightToLeft(Unicode::Encode(shaped.source.characters))) return;

    UErrorCode status = U_ZERO_ERROR;
    const icu::LocalUBiDiPointer bidi(ubidi_open());
    // UBIDI_RTL starts the paragraphs at level 1. UBIDI_DEFAULT_LTR lets the first strongly
    // directed character of a paragraph decide, and takes level 0 if there is none.
    ubidi_setPara(bidi.getAlias(), text.units.data(), text.Length(), preferRightToLeft ? UBIDI_RTL : UBIDI_DEFAULT_LTR,
                  nullptr, &status);
    for (int32_t unit = 0; U_SUCCESS(status) && unit < text.Length(); ++unit) {
        UBiDiLevel paragraphLevel = 0;
        ubidi_getParagraph(bidi.getAlias(), unit, nullptr, nullptr, &paragraphLevel, &status);
        ShapedText::Character& character = shaped.characters[text.characterOf[unit]];
        character.level = ubidi_getLevelAt(bidi.getAlias(), unit);
        character.inRightToLeftParagraph = paragraphLevel % 2 == 1;
    }
}

// Overwrites what an earlier call left at the same place, but touches only the boundaries that
// this iterator reports. After a character pass and a line pass, "ab c" has InsideWord before "b"
// and before the space, and Allowed before "c".
void MarkBreaks(const Utf16Copy& text, UBreakIteratorType type, LineBreak kind, ShapedText& shaped) {
    UErrorCode status = U_ZERO_ERROR;
    const icu::LocalUBreakIteratorPointer breaks(ubrk_open(type, "en", text.units.data(), text.Length(), &status));
    if (U_FAILURE(status)) return;
    // The first call to ubrk_next already steps past position 0, so the text's first character
    // stays at Never and `unit - 1` is in range. The boundary at the very end has no character
    // after it and is left out.
    for (int32_t unit = ubrk_next(breaks.getAlias()); unit != UBRK_DONE && unit < text.Length();
         unit = ubrk_next(breaks.getAlias())) {
        shaped.characters[text.characterOf[unit]].breakBefore =
            text.units[unit - 1] == '\n' ? LineBreak::Required : kind;
    }
}

// Combining marks often report an inherited script; treating it as common lets them stay with the
// letter before them instead of opening a run of their own.
UScriptCode ScriptOf(char32_t character) {
    UErrorCode status = U_ZERO_ERROR;
    const UScriptCode script = uscript_getScript(static_cast<UChar32>(character), &status);
    return script == USCRIPT_INHERITED ? USCRIPT_COMMON : script;
}

/// Thai has no spaces, so its words come from a dictionary, and each library's misses compounds that the other keeps
/// whole: "croissant" is three words to one and "sun" two to the other. A line ends freely only where both see a
/// word end, and reluctantly where one does. A word that neither knows is kept whole by a word joiner in its term.
void BreakThaiWords(ShapedText& shaped) {
    const std::u32string& text = shaped.source.characters;
    const auto isThai = [](char32_t each) { return ScriptOf(each) == USCRIPT_THAI; };
    if (std::ranges::none_of(text, isThai)) return;

    // Opened once and kept for later calls. If it cannot be opened, the breaks of the general
    // rules stay as they are.
    static const std::unique_ptr<ThBrk, decltype(&th_brk_delete)> dictionary(th_brk_new(nullptr), &th_brk_delete);
    if (!dictionary) return;
    for (size_t start = 0, end = 0; start < text.size(); start = end) {
        end = start + 1;
        if (!isThai(text[start])) continue;
        while (end < text.size() && isThai(text[end])) ++end;

        std::vector<thwchar_t> run(text.begin() + static_cast<ptrdiff_t>(start),
                                   text.begin() + static_cast<ptrdiff_t>(end));
        // The Thai library reads up to a terminating zero. The extra place also leaves `found` one
        // longer than the run.
        run.push_back(0);
        std::vector<int> found(run.size());
        // A negative result counts as no breaks found, which leaves the general rules as the only
        // voice.
        found.resize(std::max(
            th_brk_wc_find_breaks(dictionary.get(), run.data(), found.data(), static_cast<int>(found.size())), 0));
        // Starts at the run's second character, so the break before the run keeps its rating. The
        // positions in `found` count from the run's start, hence `index - start`.
        for (size_t index = start + 1; index < end; ++index) {
            LineBreak& kind = shaped.characters[index].breakBefore;
            const bool general = kind == LineBreak::Allowed;
            const bool thai = std::ranges::find(found, static_cast<int>(index - start)) != found.end();
            // Never marks a place inside a character cluster, such as before a vowel sign, and
            // must not be raised to a break by either source.
            if (kind == LineBreak::Never) continue;
            // Both agree: Allowed. One alone: InsidePhrase. Neither: InsideWord, a last resort.
            kind = general && thai   ? LineBreak::Allowed
                   : general || thai ? LineBreak::InsidePhrase
                                     : LineBreak::InsideWord;
        }
    }
}

/// The general rules let Korean break between any two syllables, which reads badly in a short label.
void KeepKoreanWordsWhole(ShapedText& shaped) {
    const std::u32string& text = shaped.source.characters;
    for (size_t index = 1; index < text.size(); ++index) {
        // Only pairs of neighbouring syllables are lowered, so the break after a space keeps its
        // rating. Taking the minimum leaves a Never in place.
        if (ScriptOf(text[index - 1]) == USCRIPT_HANGUL && ScriptOf(text[index]) == USCRIPT_HANGUL)
            shaped.characters[index].breakBefore =
                std::min(shaped.characters[index].breakBefore, LineBreak::InsideWord);
    }
}

/// A Japanese phrase is a word with the hiragana that trail it, so one ends where they or a punctuation mark do.
void KeepJapanesePhrasesWhole(ShapedText& shaped) {
    const std::u32string& text = shaped.source.characters;
    const auto isKana = [](char32_t each) {
        return ScriptOf(each) == USCRIPT_HIRAGANA || ScriptOf(each) == USCRIPT_KATAKANA;
    };
    // Han characters alone do not show that a text is Japanese, so one without kana keeps its
    // breaks.
    if (std::ranges::none_of(text, isKana)) return;
    for (size_t index = 1; index < text.size(); ++index) {
        const bool hiraganaEnd =
            ScriptOf(text[index - 1]) == USCRIPT_HIRAGANA && ScriptOf(text[index]) != USCRIPT_HIRAGANA;
        LineBreak& kind = shaped.characters[index].breakBefore;
        // In "東京へ行く" the place before "行" stays Allowed, because hiragana ends there, while those
        // before "京", "へ" and "く" drop to InsidePhrase. After anything that is not a letter, the
        // rating is kept.
        if (kind == LineBreak::Allowed && Unicode::IsLetter(text[index - 1]) && !hiraganaEnd)
            kind = LineBreak::InsidePhrase;
    }
}

/// A number keeps the counter after it ("5段") and a slash the numbers on either side ("3 / 5"), which the general
/// rules would part at a line end.
void KeepNumbersTogether(ShapedText& shaped) {
    const std::u32string& text = shaped.source.characters;
    const auto isCounter = [](char32_t each) {
        const UScriptCode script = ScriptOf(each);
        return script == USCRIPT_HAN || script == USCRIPT_HIRAGANA || script == USCRIPT_KATAKANA ||
               script == USCRIPT_HANGUL;
    };
    const auto isSlash = [](char32_t each) { return each == U'/' || each == U'\uFF0F'; };
    for (size_t index = 1; index < text.size(); ++index) {
        LineBreak& kind = shaped.characters[index].breakBefore;
        if (kind != LineBreak::Allowed) continue;
        // Looks back over spaces to the last visible character. In "3 / 5" the walk from "5"
        // passes the space and finds the slash, so a line does not freely open with "5". If only
        // spaces come before, there is nothing to keep together.
        size_t before = index;
        while (before > 0 && text[before - 1] == U' ') --before;
        if (before == 0) continue;
        const char32_t previous = text[before - 1];
        if ((Unicode::IsDigit(previous) && isCounter(text[index])) || isSlash(previous) || isSlash(text[index]))
            kind = LineBreak::InsidePhrase;
    }
}

/// Spaces, digits and punctuation join the script before them, or the first one of the text.
std::vector<UScriptCode> FindScripts(std::u32string_view text) {
    const auto first = std::ranges::find_if(text, [](char32_t each) { return ScriptOf(each) != USCRIPT_COMMON; });
    UScriptCode current = first == text.end() ? USCRIPT_COMMON : ScriptOf(*first);
    std::vector<UScriptCode> scripts;
    for (char32_t character : text) {
        if (ScriptOf(character) != USCRIPT_COMMON) current = ScriptOf(character);
        scripts.push_back(current);
    }
    return scripts;
}

// Returns the first typeface that has all the characters, or -1. An empty set is satisfied by the
// first typeface, so a run without letters settles on index 0.
int FirstTypefaceWith(const Typefaces& typefaces, std::u32string_view characters) {
    const auto found = std::ranges::find_if(typefaces, [&](const auto& typeface) {
        return std::ranges::all_of(characters, [&](char32_t character) { return typeface->Has(character); });
    });
    return found == typefaces.end() ? -1 : static_cast<int>(found - typefaces.begin());
}

bool IsInvisible(char32_t character) {
    return Unicode::IsControl(character) ||
           u_hasBinaryProperty(static_cast<UChar32>(character), UCHAR_DEFAULT_IGNORABLE_CODE_POINT);
}

/// A run of one script keeps to one typeface where it can, so that an accented letter never stands out in its word.
std::vector<int> ChooseTypefaces(std::span<const UScriptCode> scripts, ShapedText& shaped) {
    // Works in two rounds for each script run: first one typeface for all its letters, then a
    // replacement for single characters that this typeface lacks.
    const std::u32string& text = shaped.source.characters;
    std::vector<int> choices(text.size());
    for (size_t start = 0, end = 0; start < text.size(); start = end) {
        std::u32string letters;
        for (; end < text.size() && scripts[end] == scripts[start]; ++end) {
            if (ScriptOf(text[end]) != USCRIPT_COMMON) letters.push_back(text[end]);
        }
        // If no typeface has all the letters, the font's own is preferred and the others fill the
        // gaps character by character.
        const int preferred = std::max(FirstTypefaceWith(shaped.typefaces, letters), 0);
        for (size_t index = start; index < end; ++index) {
            choices[index] = preferred;
            // Invisible characters need no glyph of their own, so they neither switch typeface,
            // which would cut the run, nor count as missing.
            if (IsInvisible(text[index]) || shaped.typefaces[preferred]->Has(text[index])) continue;
            const int other = FirstTypefaceWith(shaped.typefaces, {&text[index], 1});
            // A character is added at each occurrence, so `missing` can hold repeats. It is still
            // shaped, with the first typeface.
            if (other < 0) shaped.missing.push_back(text[index]);
            choices[index] = std::max(other, 0);
        }
    }
    return choices;
}

// Glyphs must be appended in rising character order, because the layout finds a line's glyphs by
// binary search. Several glyphs of one character add up in its advance.
void AddRun(const Typeface::Run& run, int typeface, const ShapingOptions& options, ShapedText& shaped) {
    // One scale serves the whole run, because Shape starts a new run wherever the scale changes.
    const float scale = shaped.source.styles[run.start].scale;
    for (Typeface::Placement placement : shaped.typefaces[typeface]->Shape(run)) {
        if (Unicode::IsControl(run.text[placement.character])) continue;
        // Marks without an advance get no spacing, so they stay on their letter. Spacing goes in
        // before the scale: an advance of 0.5 with 0.1 of spacing at scale 2 becomes 1.2.
        if (placement.advance > 0 && !run.rightToLeft) placement.advance += options.characterSpacing;
        if (typeface == 0 && run.text[placement.character] == ' ') placement.advance += options.wordSpacing;
        placement.advance *= scale;
        placement.offset *= scale;
        shaped.characters[placement.character].advance += placement.advance;
        shaped.glyphs.push_back({placement, typeface});
    }
}

}

ShapedText Shape(RichText text, Typefaces typefaces, const ShapingOptions& options) {
    ShapedText shaped;
    shaped.source = std::move(text);
    shaped.typefaces = std::move(typefaces);
    std::u32string& characters = shaped.source.characters;
    // Swaps one character for one, so the styles still line up with the text.
    std::ranges::replace(characters, U'\t', U' ');
    shaped.characters.resize(characters.size());
    if (characters.empty()) return shaped;
    if (shaped.typefaces.empty()) {
        // Returns with advances of 0 and no glyphs; the whole text is reported as missing.
        shaped.missing = characters;
        return shaped;
    }

    const Utf16Copy utf16(characters);
    FindDirections(utf16, options.preferRightToLeft, shaped);
    // The order matters: character boundaries first give every cluster a poor break, then line
    // boundaries raise the good ones. The other way round, InsideWord would overwrite Allowed.
    MarkBreaks(utf16, UBRK_CHARACTER, LineBreak::InsideWord, shaped);
    MarkBreaks(utf16, UBRK_LINE, LineBreak::Allowed, shaped);
    BreakThaiWords(shaped);
    KeepKoreanWordsWhole(shaped);
    KeepJapanesePhrasesWhole(shaped);
    KeepNumbersTogether(shaped);

    const std::vector<UScriptCode> scripts = FindScripts(characters);
    shaped.needsTallLines = std::ranges::any_of(scripts, [](UScriptCode script) {
        return script == USCRIPT_ARABIC || script == USCRIPT_THAI || script == USCRIPT_DEVANAGARI;
    });

    const std::vector<int> choices = ChooseTypefaces(scripts, shaped);
    // Neighbours share a run only if all four values match. Digits inside Arabic have their own
    // level, so they are shaped apart from the letters around them.
    const auto kindOf = [&](int index) {
        return std::tuple(scripts[index], choices[index], shaped.characters[index].level,
                          shaped.source.styles[index].scale);
    };
    const int count = static_cast<int>(characters.size());
    for (int start = 0, end = 0; start < count; start = end) {
        while (end < count && kindOf(end) == kindOf(start)) ++end;
        const bool rightToLeft = shaped.characters[start].level % 2 == 1;
        // The run carries the whole text with a start and a length, so the glyphs come back with
        // character indices that fit `shaped` directly.
        AddRun({characters, start, end - start, rightToLeft, options.kerning, options.language}, choices[start],
               options, shaped);
    }
    return shaped;
}

}
