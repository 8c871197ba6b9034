/*
 * Evaluates the placeholders in content text. Substitute copies plain text through and, at each
 * `$`, lets an Evaluator eat one variable or bracketed expression from the same string view, so
 * that copying resumes just where the evaluator stopped. Inside brackets, Comparison, Sum, Product
 * and Operand call one another from the loosest to the tightest binding, and Call runs the
 * built-in functions. Numbers and colours pass between these steps as text Values, and a mistake
 * leaves as a thrown Error.
 */
#include "tools/bake/source/Expression.h"

#include "engine/core/Error.h"
#include "engine/core/Hash.h"
#include "engine/core/Math.h"
#include "engine/core/Random.h"

namespace Corvane::Bake {
namespace {

using namespace Engine;

bool IsNameCharacter(char c) {
    return std::isalnum(uint8_t(c)) || c == '_';
}

Value FromNumber(double number) {
    if (!std::isfinite(number)) throw Error("the result is not a number");
    return Value::Text(fmt::format("{:.9g}", std::abs(number) < 1e-9 ? 0 : number));
}

double ToNumber(const Value& value) {
    if (const auto number = value.AsNumber()) return *number;
    throw Error("'{}' is not a number", value.text);
}

Value FromColor(Color color) {
    const Color32 bytes = Color32::From(color);
    return Value::Text(fmt::format("#{:02X}{:02X}{:02X}", bytes.r, bytes.g, bytes.b) +
                       (bytes.a == 255 ? "" : fmt::format("{:02X}", bytes.a)));
}

Color ToColor(const Value& value) {
    if (const auto color = Color::FromHex(value.text)) return *color;
    throw Error("'{}' is not a colour", value.text);
}

// Arguments arrive already evaluated, so both branches of `if` are worked out: if($n == 0, 0, 1 /
// $n) still throws when n is 0. A name with the wrong number of arguments matches nothing and ends
// in the error at the bottom.
Value Call(std::string_view function, const std::vector<Value>& arguments) {
    const auto is = [&](std::string_view name, size_t count) { return function == name && arguments.size() == count; };
    const auto number = [&](size_t index) { return ToNumber(arguments[index]); };
    const double radiansPerDegree = std::acos(-1.0) / 180;

    if (is("sin", 1)) return FromNumber(std::sin(number(0) * radiansPerDegree));
    if (is("cos", 1)) return FromNumber(std::cos(number(0) * radiansPerDegree));
    if (is("sqrt", 1)) return FromNumber(std::sqrt(number(0)));
    if (is("abs", 1)) return FromNumber(std::abs(number(0)));
    if (is("floor", 1)) return FromNumber(std::floor(number(0)));
    if (is("random", 1)) return FromNumber(Random(StableHash(arguments[0].text)).Value());
    if (is("pow", 2)) return FromNumber(std::pow(number(0), number(1)));
    if (is("min", 2)) return FromNumber(std::min(number(0), number(1)));
    if (is("max", 2)) return FromNumber(std::max(number(0), number(1)));
    if (is("if", 3)) return arguments[IsTrue(arguments[0]) ? 1 : 2];
    if (is("alpha", 2)) return FromColor(ToColor(arguments[0]).WithAlpha(float(number(1))));
    if (is("mix", 3) && arguments[0].AsNumber()) return FromNumber(std::lerp(number(0), number(1), number(2)));
    if (is("mix", 3)) return FromColor(Lerp(ToColor(arguments[0]), ToColor(arguments[1]), float(number(2))));
    if (is("pick", 2) && !arguments[0].items.empty()) {
        return arguments[0].items[size_t(Repeat(float(std::floor(number(1))), float(arguments[0].items.size())))];
    }
    throw Error("there is no function {} with {} arguments", function, arguments.size());
}

/// A recursive-descent evaluator that eats its text from the front.
class Evaluator {
public:
    Evaluator(std::string_view& text, VariableLookup lookup) : text(text), lookup(lookup) {}

    /// After a `$`: a variable, or an expression in brackets.
    Value Placeholder() { return text.starts_with('(') ? Operand() : Variable(Name()); }

private:
    // Skips spaces even when the token doesn't follow. That suits expressions, but in plain text
    // it would swallow the space after a variable, so Placeholder reads a bare name without it.
    bool Eat(std::string_view token) {
        text.remove_prefix(std::min(text.find_first_not_of(' '), text.size()));
        if (!text.starts_with(token)) return false;
        text.remove_prefix(token.size());
        return true;
    }

    std::string_view TakeWhile(bool (*accept)(char)) {
        const auto length = size_t(std::ranges::find_if_not(text, accept) - text.begin());
        if (length == 0) throw Error("expected a name or a number at '{}'; write $$ for a dollar sign", text);
        return std::exchange(text, text.substr(length)).substr(0, length);
    }
    std::string_view Name() { return TakeWhile(IsNameCharacter); }

    // Members are followed until the value is a text. From then on a dot is left in place, so
    // `$name.png` gives the name followed by ".png".
    Value Variable(std::string_view name) {
        Value value = lookup(name);
        while (!value.IsText() && text.starts_with('.')) {
            text.remove_prefix(1);
            const std::string_view member = Name();
            const size_t index = member.size() == 1 ? std::string_view("xyzw").find(member) : member.npos;
            const Value* found =
                value.IsList() && index < value.items.size() ? &value.items[index] : value.Find(member);
            if (!found) throw Error("${} has no '{}'", name, member);
            // `found` points into `value`, so the member is copied out before the assignment
            // destroys its owner.
            value = Value(*found);
        }
        return value;
    }

    Value Comparison() {
        const Value left = Sum();
        // A number on the left compares as a number, so 1 == 1.0 holds, and it never equals a text
        // that is no number. Otherwise the texts must match.
        const auto equals = [&](const Value& right) {
            return left.AsNumber() ? left.AsNumber() == right.AsNumber() : left.text == right.text;
        };
        if (Eat("==")) return Value::Of(equals(Sum()));
        if (Eat("!=")) return Value::Of(!equals(Sum()));
        // The two-character operators are tried first; otherwise `<` would match the start of `<=`
        // and leave the `=` behind.
        if (Eat("<=")) return Value::Of(ToNumber(left) <= ToNumber(Sum()));
        if (Eat(">=")) return Value::Of(ToNumber(left) >= ToNumber(Sum()));
        if (Eat("<")) return Value::Of(ToNumber(left) < ToNumber(Sum()));
        if (Eat(">")) return Value::Of(ToNumber(left) > ToNumber(Sum()));
        return left;
    }

    // Loops rather than recursing to the right, so that 10 - 4 - 3 is 3. A lone operand comes back
    // untouched, which lets colours and lists pass through.
    Value Sum() {
        for (Value sum = Product();;) {
            if (Eat("+"))
                sum = FromNumber(ToNumber(sum) + ToNumber(Product()));
            else if (Eat("-"))
                sum = FromNumber(ToNumber(sum) - ToNumber(Product()));
            else
                return sum;
        }
    }

    Value Product() {
        for (Value product = Operand();;) {
            if (Eat("*"))
                product = FromNumber(ToNumber(product) * ToNumber(Operand()));
            else if (Eat("/"))
                product = FromNumber(ToNumber(product) / ToNumber(Operand()));
            else if (Eat("%"))
                product = FromNumber(std::fmod(ToNumber(product), ToNumber(Operand())));
            else
                return product;
        }
    }

    Value Operand() {
        if (Eat("-")) return FromNumber(-ToNumber(Operand()));
        if (Eat("!")) return Value::Of(!IsTrue(Operand()));
        if (Eat("#")) return Value::Text(fmt::format("#{}", Name()));
        if (Eat("(")) {
            const std::vector<Value> inside = Arguments();
            if (inside.size() != 1) throw Error("unexpected ','");
            return inside[0];
        }
        Eat("$");
        if (!text.empty() && (std::isdigit(uint8_t(text[0])) || text[0] == '.')) {
            return Value::Of(TakeWhile([](char c) { return std::isdigit(uint8_t(c)) || c == '.'; }));
        }
        const std::string_view name = Name();
        return Eat("(") ? Call(name, Arguments()) : Variable(name);
    }

    std::vector<Value> Arguments() {
        std::vector<Value> arguments{Comparison()};
        while (Eat(",")) arguments.push_back(Comparison());
        if (!Eat(")")) throw Error("expected ')' at '{}'; inside [] or {{}}, quote a text that has a comma", text);
        return arguments;
    }

    std::string_view& text;
    VariableLookup lookup;
};

}

Value Substitute(const Value& text, VariableLookup lookup) {
    std::string result;
    std::string_view rest = text.text;
    for (size_t dollar; (dollar = rest.find('$')) != rest.npos;) {
        // Only a placeholder that begins the text and also ends it can hand back its value as it
        // is, so "$list" gives the list while "a $list" throws.
        const bool atStart = rest.size() == text.text.size() && dollar == 0;
        result += rest.substr(0, dollar);
        rest.remove_prefix(dollar + 1);
        if (rest.starts_with('$')) {
            result += '$';
            rest.remove_prefix(1);
            continue;
        }
        Value value = Evaluator(rest, lookup).Placeholder();
        if (!value.location.file) value.location = text.location;
        if (atStart && rest.empty()) return value;
        if (value.IsList() || value.IsMap()) throw Error("a list or map can't be part of a text");
        // Inserted text isn't searched again, so a `$` inside a value stays as it is.
        result += value.text;
    }
    return Value::Text(result.append(rest), text.location);
}

// Text that is no number gives an empty optional, which differs from 0.0, so "no" is true while
// "0.0" is false.
bool IsTrue(const Value& value) {
    if (!value.IsText()) return !value.items.empty();
    return !value.text.empty() && value.text != "false" && value.AsNumber() != 0.0;
}

}
