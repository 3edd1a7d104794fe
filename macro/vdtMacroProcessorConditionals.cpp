// The conditionals: a test on the expanded operands chooses the then-text or
// the else-text, which arrive raw; only the chosen one is expanded, so the
// macros of the other never run.
#include <cmath>
#include <cstdint>
#include <limits>

#include "app/bpcAsciiCase.h"
#include "bFloat.h"
#include "bPathPatterns.h"
#include "project/vdtFileSet.h"
#include "vdtMacroProcessor.h"
#include "vdtMacroProcessorData.h"

namespace {

using Id = vdtMacroInfo::MacroID;

bool matchesWhole(const bRegExp& pattern, const bString& text) {
    std::size_t length = 0;
    return text.index(pattern, &length, 0) == 0 && length == text.length();
}

// An optionally signed run of decimal digits, held to the 64-bit range.
std::int64_t wideInteger(const bString& text) {
    std::string_view digits = text.view();
    const bool negative = !digits.empty() && digits.front() == '-';
    if (!digits.empty() && (digits.front() == '-' || digits.front() == '+')) {
        digits.remove_prefix(1);
    }
    const std::uint64_t limit =
        negative ? std::uint64_t{1} << 63 : std::numeric_limits<std::int64_t>::max();
    std::uint64_t magnitude = 0;
    for (const char digit : digits) {
        const auto value = static_cast<std::uint64_t>(digit - '0');
        if (magnitude > (limit - value) / 10) {
            magnitude = limit;
            break;
        }
        magnitude = magnitude * 10 + value;
    }
    return negative ? static_cast<std::int64_t>(0 - magnitude)
                    : static_cast<std::int64_t>(magnitude);
}

// A decimal ("-12.5", ".5"); one beyond the range of a double is infinite when
// its whole part is not zero, else zero, as the nearest double.
double decimalNumber(const bString& text) {
    double value = 0.0;
    if (bFloat::sfParse(text, value)) {
        return value;
    }
    const std::string_view digits = text.view();
    const bool negative = !digits.empty() && digits.front() == '-';
    const std::string_view whole = digits.substr(0, digits.find('.'));
    const bool large = whole.find_first_of("123456789") != std::string_view::npos;
    value = large ? std::numeric_limits<double>::infinity() : 0.0;
    return negative ? -value : value;
}

template <class Number>
int order(Number a, Number b) {
    return a < b ? -1 : (b < a ? 1 : 0);
}

// Two integers compare as numbers, two decimals as doubles, anything else as
// bytes; an integer is no decimal, so 5 and 5.0 compare as texts.
int compared(const bString& a, const bString& b) {
    if (matchesWhole(bcIsIntTemplate(), a) && matchesWhole(bcIsIntTemplate(), b)) {
        return order(wideInteger(a), wideInteger(b));
    }
    if (matchesWhole(bcIsDecimalTemplate(), a) && matchesWhole(bcIsDecimalTemplate(), b)) {
        return order(decimalNumber(a), decimalNumber(b));
    }
    return order(a.fCompareTo(b), 0);
}

// What a test reaches.
struct Operands {
    vdtFileSet& project;
    vdtMacroProcessorData& data;
    const vdtMacroRecord& macro;

    const bString& fAt(std::size_t at) const { return macro.aParameter(at); }
    int fCompared() const { return compared(fAt(0), fAt(1)); }
};

using Test = bool (*)(const Operands&);

struct Conditional {
    int id;
    // The position of the then-text; the else-text follows it.
    std::size_t thenAt;
    Test test;
};

constexpr Conditional conditionals[] = {
    {Id::eIf_Equal, 2, [](const Operands& o) { return o.fCompared() == 0; }},
    {Id::eIf_NotEqual, 2, [](const Operands& o) { return o.fCompared() != 0; }},
    {Id::eIf_Less, 2, [](const Operands& o) { return o.fCompared() < 0; }},
    {Id::eIf_LessOrEqual, 2, [](const Operands& o) { return o.fCompared() <= 0; }},
    {Id::eIf_Greater, 2, [](const Operands& o) { return o.fCompared() > 0; }},
    {Id::eIf_GreaterOrEqual, 2, [](const Operands& o) { return o.fCompared() >= 0; }},
    {Id::eIf_Equal_IgnoreCase, 2,
     [](const Operands& o) { return bpcAsciiEqualIgnoreCase(o.fAt(0).view(), o.fAt(1).view()); }},
    {Id::eIf_NotEqual_IgnoreCase, 2,
     [](const Operands& o) { return !bpcAsciiEqualIgnoreCase(o.fAt(0).view(), o.fAt(1).view()); }},
    {Id::eIf_Exists, 1, [](const Operands& o) { return o.fAt(0).length() != 0; }},
    {Id::eIf_NotExists, 1, [](const Operands& o) { return o.fAt(0).length() == 0; }},
    {Id::eIf_Global_Exists, 1,
     [](const Operands& o) { return o.project.aGlobals().fContains(o.fAt(0)); }},
    {Id::eIf_Attr_Exists, 2,
     [](const Operands& o) {
         const bFile file(bPathType::eNative, o.fAt(0), bString());
         const bool dos = o.project.Options().UseDOSFileInfo().aValue() != 0;
         bString value;
         bool own = false;
         return o.project.SplitFilesInfo().fGetAttribute(file, dos, o.fAt(1), value, own);
     }},
    {Id::eIf_Counter_Exists, 1,
     [](const Operands& o) { return o.project.aCounters().fContains(o.fAt(0)); }},
    {Id::eIf_LinkResolved, 0, [](const Operands& o) { return o.data.fMPDGetIfLinkResolved(); }},
    {Id::eIf_Sgml_Attr_Exists, 2,
     [](const Operands& o) { return o.data.fMPDGetIfSGMLAttrExists(o.fAt(0), o.fAt(1)); }},
    {Id::eIf_Override, 1, [](const Operands& o) { return o.data.fMPDGetIfOverride(o.fAt(0)); }},
    {Id::eIf_Initializing, 0, [](const Operands& o) { return o.data.fMPDGetIfInitializing(); }},
    {Id::eIf_Generating, 0, [](const Operands& o) { return !o.data.fMPDGetIfInitializing(); }},
};

}  // namespace

void vdtMacroProcessor::fProcessMacro_If(const vdtMacroRecord& macro, bString& error) {
    for (const Conditional& conditional : conditionals) {
        if (conditional.id == macro.aID()) {
            const bool taken = conditional.test(Operands{project_, data_, macro});
            fSubProcessMacros(macro.aParameter(conditional.thenAt + (taken ? 0 : 1)), error);
            return;
        }
    }
}
