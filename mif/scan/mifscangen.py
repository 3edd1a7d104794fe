#!/usr/bin/env python3
"""Builds a MIF scanner's token header and flex source from its vocabulary table.

Usage: mifscangen.py TABLE TEMPLATE OUT_L OUT_H TOKENS_STRUCT CONTEXTS_STRUCT
       mifscangen.py --copying TABLE TEMPLATE OUT_L OUT_H CLASS TOKENS_STRUCT
       mifscangen.py --no-backing-up LEX_BACKUP

TABLE is the vocabulary (format described at the top of frameMifscan.tab). TEMPLATE is the flex
source written by hand; the lines @CONDITIONS@, @STATEMENTS@, @COMMON@ and @CHECKS@ in it are
replaced by the start conditions, the statement and value rules, the rules shared by every
context, and compile-time checks that flex numbered the start conditions as the header does; the
line @NAMES@ by the tables with which the scanner's actions look statement names up. The header
OUT_H declares the enums inside the two named structs.

Statement names do not go through the automaton: in every context but those marked `automaton`
the automaton matches the '<' alone and the action reads the name and looks it up, first in one
hash table of all names, then in the context's row of openings.

With --copying it builds a copying scanner of the MIF-to-MIF filters instead: TABLE is that
scanner's vocabulary (format at the top of frameMifXrefscan.tab), TEMPLATE the copying scanners'
common flex source (frameMifCopyscan.l), in which @CLASS@ becomes CLASS and the lines
@CONDITIONS@, @RULES@, @CHECKS@ and @NAMES@ the start conditions, the rules of the table's
contexts, the numbering checks and the table of statement openings. OUT_H declares the token
enums (and the unit codes of a table with a lengths context) in TOKENS_STRUCT, the contexts in
CLASS + "Contexts", and the scanner class CLASS.

With --no-backing-up it checks the report of flex -b: the scanner's speed rests on an automaton
that never backs up, so any rule that makes it back up fails the build.
"""

import sys

KINDS = {"statement", "measurement", "drawing", "integer", "decimal", "keyword", "string",
         "none", "exclusive"}
# Flags of an opening in the tables the actions read (frameMifscan.l knows them by these values).
NO_WS = 1
SILENT = 2
# A statement name is read as three little-endian words of 8 bytes, zeros past its end; its slot
# in the hash table is the top bits of (first + 31 * second + 131 * third + length) * multiplier,
# all modulo 2 to the 64th, with a multiplier that gives each name a slot of its own.
NAME_WORDS = 3
NAME_SLOTS_BITS = 11
WORD = (1 << 64) - 1
# Contexts whose closing '>' returns End; in the others it closes the statement silently.
ENDING = {"statement", "measurement", "drawing"}


class TableError(Exception):
    pass


def flex_string(text):
    return '"' + text.replace("\\", "\\\\").replace('"', '\\"') + '"'


def read_table(path, kinds=KINDS):
    values, statements, keywords, units, spellings = {}, {}, {}, [], {}
    contexts = []  # (name, kind, [(statement, target, options)])
    current = None
    with open(path, encoding="ascii") as table:
        for number, raw in enumerate(table, 1):
            line = raw.split("#", 1)[0] if not raw.lstrip().startswith("unit") else raw
            line = line.rstrip("\n")
            if not line.strip():
                continue
            words = line.split()
            where = f"{path}:{number}"
            indented = line[0].isspace()
            if indented:
                if current is None:
                    raise TableError(f"{where}: statement outside a context")
                if len(words) < 2:
                    raise TableError(f"{where}: a statement needs a target context")
                options = {}
                for word in words[2:]:
                    key, _, value = word.partition("=")
                    options[key] = value
                current[2].append((words[0], words[1], options))
                continue
            head = words[0]
            if head in ("value", "statement", "keyword"):
                # A statement may give the name it has in the file when that differs from its
                # own (one name opening different statements in different contexts).
                longest = 4 if head == "statement" else 3
                if len(words) not in (3, longest) or not words[2].isdigit():
                    raise TableError(f"{where}: expected '{head} NAME NUMBER'")
                target = {"value": values, "statement": statements, "keyword": keywords}[head]
                if words[1] in target:
                    raise TableError(f"{where}: {words[1]} twice")
                target[words[1]] = int(words[2])
                if len(words) == 4:
                    spellings[words[1]] = words[3]
                current = None
            elif head == "unit":
                if len(words) < 3:
                    raise TableError(f"{where}: a unit needs a spelling")
                units.append((words[1], words[2:]))
                current = None
            elif head == "context":
                if len(words) not in (3, 4) or words[2] not in kinds or \
                        (len(words) == 4 and words[3] != "automaton"):
                    raise TableError(f"{where}: expected 'context NAME KIND [automaton]'")
                current = (words[1], words[2], [], len(words) == 4)
                contexts.append(current)
            else:
                raise TableError(f"{where}: unknown line '{head}'")
    return values, statements, keywords, units, contexts, spellings


def check(values, statements, keywords, units, contexts, spellings):
    if spellings:
        raise TableError("the reading scanner's statements are spelled as they are named")
    names = [c[0] for c in contexts]
    if not names or names[0] != "Initial":
        raise TableError("the first context must be Initial")
    if len(set(names)) != len(names):
        raise TableError("a context is named twice")
    for name, kind, known, _ in contexts:
        seen = set()
        for statement, target, options in known:
            if statement not in statements and "silent" not in options:
                raise TableError(f"{name}: {statement} has no token value")
            if set(options) - {"return", "nows", "silent"}:
                raise TableError(f"{name}: {statement}: unknown option")
            if target not in names:
                raise TableError(f"{name}: {statement} opens unknown context {target}")
            if "return" in options and options["return"] not in names:
                raise TableError(f"{name}: {statement} returns to unknown context")
            if statement in seen:
                raise TableError(f"{name}: {statement} twice")
            seen.add(statement)
        if known and kind not in ("statement",):
            raise TableError(f"{name}: only a statement context knows statements")
    for unit, _ in units:
        if unit not in values:
            raise TableError(f"unit {unit} has no token value")


def token_enums(tokens_struct, values, statements, keywords):
    """The struct that holds a scanner's token and keyword enums."""
    out = [f"struct {tokens_struct} {{", "    enum MIFToken : int {"]
    for name, number in values.items():
        out.append(f"        tk{name} = {number},")
    for name, number in statements.items():
        out.append(f"        st{name} = {number},")
    out += ["    };", "", "    enum MIFKeyword : int {", "        kwNone = 0,"]
    for name, number in keywords.items():
        out.append(f"        kw{name} = {number},")
    return out + ["    };", "};", ""]


def header(values, statements, keywords, contexts, tokens_struct, contexts_struct):
    out = ["// Generated by mifscangen.py from the scanner's vocabulary table. Do not edit.",
           "#pragma once", ""]
    out += token_enums(tokens_struct, values, statements, keywords)
    out += [f"struct {contexts_struct} {{",
            "    enum Context : int {"]
    for index, (name, _, _, _) in enumerate(contexts):
        out.append(f"        cx{name} = {index},")
    out += ["    };", f"    static constexpr int kContextCount = {len(contexts)};", "};", ""]
    return "\n".join(out)


def condition_list(names):
    # Flex calls the first start condition INITIAL; the template defines SC_Initial as that.
    return "<" + ",".join("INITIAL" if n == "Initial" else f"SC_{n}" for n in names) + ">"


def rules(values, statements, keywords, units, contexts):
    """The value rules and the openings of automaton contexts, then the rules every context
    shares."""
    specific = []
    openings = {}  # (statement, target, return, nows) -> [contexts]
    for name, _, known, automaton in contexts:
        if not automaton:
            continue
        for statement, target, options in known:
            if "silent" in options:
                raise TableError(f"{name}: a silent opening needs a context read by hand")
            key = (statement, target, options.get("return"), "nows" in options)
            openings.setdefault(key, []).append(name)
    for (statement, target, back, nows), where in openings.items():
        pattern = flex_string("<" + statement) + ("" if nows else "{WS}")
        if back:
            action = f"MIF_OPEN_TO(SC_{target}, st{statement}, SC_{back});"
        else:
            action = f"MIF_OPEN(SC_{target}, st{statement});"
        specific.append(f"{condition_list(where)}{pattern} {{ MIF_LINES(); {action} }}")

    def of_kind(kind):
        return [c[0] for c in contexts if c[1] == kind]

    if of_kind("integer"):
        # A minus sign stays in the integer's text (a lone one is passed over): the reader
        # decides what the sign means.
        specific.append(f"{condition_list(of_kind('integer'))}-?[0-9]+ {{ return tkInteger; }}")
    # The automaton must never back up: every prefix of a rule is itself some rule's match,
    # so the inner loop needs no bookkeeping for the last accepting state.
    if of_kind("decimal"):
        where = condition_list(of_kind("decimal"))
        specific.append(f"{where}{{NUM}} {{ return tkDecimal; }}")
        specific.append(f"{where}[0-9]+[.,$] {{ MIF_LESS(yyleng - 1); return tkDecimal; }}")
    if of_kind("keyword"):
        where = condition_list(of_kind("keyword"))
        for name in keywords:
            specific.append(f"{where}{flex_string(name)} {{ return kw{name}; }}")
        specific.append(f"{where}[A-Za-z_]+ {{ return kwNone; }}")
    if of_kind("string"):
        # The body is read by hand up to the closing quote (fString).
        where = condition_list(of_kind("string"))
        specific.append(f"{where}\"`\" "
                        "{ *yyg->yy_c_buf_p = yyg->yy_hold_char; "
                        "if (fString(yyscanner, yytext) == nullptr) return tkString; }")
    if of_kind("measurement"):
        where = condition_list(of_kind("measurement"))
        prefixes = set()
        for unit, spellings in units:
            choice = "|".join(flex_string(s) for s in spellings)
            specific.append(f"{where}{{NUM}}[ \\t]?({choice}) "
                            f"{{ MIF_MEASURE(); return tk{unit}; }}")
            for spelling in spellings:
                prefixes.update(spelling[:n] for n in range(1, len(spelling) + 1))
        # A number without a unit is passed over; what followed it is read again.
        choice = "|".join(flex_string(p) for p in sorted(prefixes))
        specific.append(f"{where}({{NUM}}|[0-9]+[.,$])([ \\t]|[ \\t]?({choice}))? "
                        "{ MIF_LESS(std::strspn(yytext, \"0123456789.,$\")); }")

    shared = [c[0] for c in contexts if c[1] != "exclusive"]
    by_hand = [c[0] for c in contexts if c[1] != "exclusive" and not c[3]]
    by_automaton = [c[0] for c in contexts if c[1] != "exclusive" and c[3]]
    ending = [c[0] for c in contexts if c[1] in ENDING]
    silent = [c[0] for c in contexts if c[1] not in ENDING and c[1] != "exclusive"]
    every = condition_list(shared)
    common = [
        # Blanks, line breaks and comments: the first character starts a loop by hand.
        f"{every}[ \\t\\r\\n#] {{ MIF_NEXT(yytext); }}",
    ]
    if by_hand:
        common.append(f"{condition_list(by_hand)}\"<\" "
                      "{ MIF_NEXT(yytext); }")
    if by_automaton:
        # Any '<' with a name that no rule above completed: a statement passed over. A name
        # longer than every known one is already unknown; the skipping loop reads the rest.
        longest = max(len(s) for s in statements) + 1
        common.append(f"{condition_list(by_automaton)}\"<\"[A-Za-z0-9_]{{0,{longest}}} "
                      "{ MIF_SKIP(); MIF_SKIP_ON(); }")
    if ending:
        common.append(f"{condition_list(ending)}\">\" {{ MIF_CLOSE(); return tkEnd; }}")
    if silent:
        common.append(f"{condition_list(silent)}\">\" "
                      "{ MIF_CLOSE(); MIF_NEXT(yyg->yy_c_buf_p); }")
    common += [
        # Nine letters tell =EndInset from the name of an inset; the rest of a longer name is
        # passed over with the inset.
        f"{every}^\"=\"[A-Za-z]{{0,9}} {{ MIF_INSET(); }}",
        # A stray character; a stray backquote is counted for a reader that watches what
        # passing over would read otherwise.
        f"{every}. {{ MIF_STRAY(); }}",
    ]
    return specific, common


def name_words(name):
    raw = name.encode("ascii").ljust(8 * NAME_WORDS, b"\0")
    return [int.from_bytes(raw[8 * i:8 * i + 8], "little") for i in range(NAME_WORDS)]


def name_slot(name, multiplier):
    first, second, third = name_words(name)
    mixed = (first + 31 * second + 131 * third + len(name)) & WORD
    return ((mixed * multiplier) & WORD) >> (64 - NAME_SLOTS_BITS)


def place_names(names):
    """A multiplier that gives every name a slot of its own (a perfect hash), and the slots."""
    size = 1 << NAME_SLOTS_BITS
    multiplier = 0x9E3779B97F4A7C15
    for _ in range(100000):
        slots = [None] * size
        for name in names:
            at = name_slot(name, multiplier)
            if slots[at] is not None:
                break
            slots[at] = name
        else:
            return multiplier, slots
        multiplier = (multiplier * 6364136223846793005 + 1442695040888963407) & WORD | 1
    raise TableError("no multiplier gives every statement name a slot of its own")


def word_table(kind, words):
    """A hash table of `words` in which each has a slot of its own: the numbers of the words
    (from 1) and the table's C++ text."""
    if len(words) > 255:
        raise TableError(f"more than 255 words of kind {kind}")
    if max(len(w) for w in words) > 8 * NAME_WORDS:
        raise TableError(f"a word of kind {kind} longer than {8 * NAME_WORDS} characters")
    number = {word: i + 1 for i, word in enumerate(words)}
    multiplier, slots = place_names(words)
    out = [f"constexpr std::uint64_t k{kind}Multiplier = {multiplier:#x};",
           f"constexpr std::size_t k{kind}Longest = {max(len(w) for w in words)};",
           f"constexpr Word k{kind}Of[{len(words) + 1}] = {{", "    {{0, 0, 0}, 0},"]
    for word in words:
        text = ", ".join(f"{w:#x}" for w in name_words(word))
        out.append(f"    {{{{{text}}}, {len(word)}}},  // {word}")
    out += ["};", f"constexpr std::uint8_t k{kind}Slots[{len(slots)}] = {{"]
    for i in range(0, len(slots), 16):
        row = slots[i:i + 16]
        out.append("    " + ", ".join(str(number[w]) if w else "0" for w in row) + ",")
    out += ["};", ""]
    return number, out


def names_code(statements, keywords, contexts, tokens_struct, contexts_struct):
    """The tables with which fNext looks words up: every statement name that some context reads
    by hand, with the opening each name makes in each context, and the keywords."""
    names = []
    for _, _, known, automaton in contexts:
        if not automaton:
            for statement, _, _ in known:
                if statement not in names:
                    names.append(statement)
    number, name_table = word_table("Name", names)
    keyword_number, keyword_table = word_table("Keyword", list(keywords))

    openings, opening_number, rows = [("0", "0", "0", "0")], {}, []
    for context, _, known, automaton in contexts:
        row = [0] * (len(names) + 1)
        for statement, target, options in ([] if automaton else known):
            token = f"{tokens_struct}::st{statement}" if statement in statements else "0"
            back = f"{contexts_struct}::cx{options['return']}" if "return" in options else "-1"
            flags = (NO_WS if "nows" in options else 0) | (SILENT if "silent" in options else 0)
            key = (token, f"{contexts_struct}::cx{target}", back, str(flags))
            if key not in opening_number:
                opening_number[key] = len(openings)
                openings.append(key)
            row[number[statement]] = opening_number[key]
        rows.append(row)
    if len(openings) > 255:
        raise TableError("more than 255 different openings")

    out = ["namespace frameMifscanNames {", "",
           f"constexpr int kSlotBits = {NAME_SLOTS_BITS};",
           f"constexpr int kNoWhiteSpace = {NO_WS};",
           f"constexpr int kSilent = {SILENT};", "",
           "// A word (a statement name, a keyword) as three words of 8 bytes and its length.",
           "struct Word {", "    std::uint64_t words[3];", "    std::size_t length;", "};", "",
           "// The statement names, by number (0: none), and their hash table."]
    out += name_table
    out += ["// The keywords, by number, their hash table, and the value of each."]
    out += keyword_table
    out += [f"constexpr std::int16_t kKeywordValue[{len(keywords) + 1}] = {{",
            "    0, " + ", ".join(str(v) for v in keywords.values()) + ","]
    out += ["};", "",
            "// What a known name does in a context: its token (0 for a silent opening), the context",
            "// it opens, the context its '>' returns to (-1: the one it opened in) and flags.",
            "struct Opening {", "    std::int16_t token;", "    std::uint8_t target;",
            "    std::int8_t back;", "    std::uint8_t flags;", "};", "",
            "constexpr Opening kOpenings[] = {"]
    for token, target, back, flags in openings:
        out.append(f"    {{{token}, {target}, {back}, {flags}}},")
    out += ["};", "",
            "// For each context, by name number: the opening, 0 when the name is passed over.",
            f"constexpr std::uint8_t kOpeningOf[{len(rows)}][{len(names) + 1}] = {{"]
    for (context, _, _, _), row in zip(contexts, rows):
        out.append(f"    {{{', '.join(str(v) for v in row)}}},  // {context}")
    out += ["};", "",
            "// Contexts whose blanks and comments are passed over by the common rules.",
            f"constexpr bool kTrivia[{len(contexts)}] = {{"]
    out.append("    " + ", ".join("false" if c[1] == "exclusive" else "true" for c in contexts))
    out += ["};", "",
            "// How a '>' read by hand closes each context: not by hand (0), returning End, or",
            "// silently.",
            "constexpr int kCloseEnding = 1;",
            "constexpr int kCloseSilent = 2;",
            f"constexpr std::uint8_t kClose[{len(contexts)}] = {{"]
    closes = []
    for _, kind, _, automaton in contexts:
        if kind == "exclusive" or automaton:
            closes.append("0")
        else:
            closes.append("kCloseEnding" if kind in ENDING else "kCloseSilent")
    out.append("    " + ", ".join(closes))
    out += ["};", "",
            "// Values read by hand: in an integer, a decimal, a string and a keyword context.",
            "constexpr int kValueInteger = 1;",
            "constexpr int kValueDecimal = 2;",
            "constexpr int kValueString = 3;",
            "constexpr int kValueKeyword = 4;",
            f"constexpr std::uint8_t kValue[{len(contexts)}] = {{"]
    value_of = {"integer": "kValueInteger", "decimal": "kValueDecimal", "string": "kValueString",
                "keyword": "kValueKeyword"}
    out.append("    " + ", ".join(value_of.get(c[1], "0") for c in contexts))
    out += ["};", "", "}  // namespace frameMifscanNames", ""]
    return "\n".join(out)


def conditions(contexts):
    return "\n".join(f"%x SC_{name}" for name, _, _, _ in contexts[1:]) + "\n"


def checks(contexts, contexts_struct):
    out = []
    for name, _, _, _ in contexts:
        out.append(f"static_assert(SC_{name} == {contexts_struct}::cx{name}, "
                   f"\"start condition {name} out of step\");")
    return "\n".join(out) + "\n"


def no_backing_up(report):
    with open(report, encoding="ascii", errors="replace") as lines:
        text = lines.read()
    if text.strip() != "No backing up.":
        sys.stderr.write(f"mifscangen: the scanner backs up (see {report}):\n{text[:2000]}")
        return 1
    return 0


def main(argv):
    if len(argv) == 3 and argv[1] == "--no-backing-up":
        return no_backing_up(argv[2])
    if len(argv) >= 2 and argv[1] == "--copying":
        return copying_main(argv[1:])
    if len(argv) != 7:
        sys.stderr.write(__doc__)
        return 2
    table, template, out_l, out_h, tokens_struct, contexts_struct = argv[1:]
    try:
        values, statements, keywords, units, contexts, spellings = read_table(table)
        check(values, statements, keywords, units, contexts, spellings)
    except TableError as error:
        sys.stderr.write(f"mifscangen: {error}\n")
        return 1
    try:
        specific, common = rules(values, statements, keywords, units, contexts)
        names = names_code(statements, keywords, contexts, tokens_struct, contexts_struct)
    except TableError as error:
        sys.stderr.write(f"mifscangen: {error}\n")
        return 1
    parts = {
        "@CONDITIONS@": conditions(contexts),
        "@STATEMENTS@": "\n".join(specific) + "\n",
        "@COMMON@": "\n".join(common) + "\n",
        "@CHECKS@": checks(contexts, contexts_struct),
        "@NAMES@": names,
    }
    with open(template, encoding="ascii") as source:
        text = source.read()
    for marker, replacement in parts.items():
        if text.count(marker + "\n") != 1:
            sys.stderr.write(f"mifscangen: {template} needs one line {marker}\n")
            return 1
        text = text.replace(marker + "\n", replacement)
    with open(out_l, "w", encoding="ascii") as out:
        out.write(text)
    with open(out_h, "w", encoding="ascii") as out:
        out.write(header(values, statements, keywords, contexts, tokens_struct, contexts_struct))
    return 0


# The copying scanners of the MIF-to-MIF filters.

COPY_KINDS = {"statement", "number", "keyword", "string", "lengths"}
COPY_SHARED = {"EndOfInput": 0, "Chunk": 1, "Number": 2, "Keyword": 4, "String": 5, "End": 6}
# The token of a length, needed by a table with a lengths context.
COPY_LENGTH = ("Length", 3)
# Contexts every copying scanner has after those of its table: the after-end context (a '>'
# closed nothing), and the states written by hand in the common source.
COPY_AFTER_END = "AfterEnd"
COPY_INTERNAL = ["Skip", "SkipString", "Comment", "Inset", "StringBody"]
# Runs of text are matched in pieces of at most this many characters.
COPY_RUN = 64
# The target of a statement passed over after its token.
COPY_PASSED_OVER = "-"


def copying_units(units):
    """The units of a copying table: (name, code, spellings); a unit line gives its code first."""
    out = []
    for unit, words in units:
        if len(words) < 2 or not words[0].isdigit():
            raise TableError(f"unit {unit}: expected 'unit NAME CODE SPELLING...'")
        out.append((unit, int(words[0]), words[1:]))
    codes = [code for _, code, _ in out]
    if len(set(codes)) != len(codes):
        raise TableError("a unit code is used twice")
    return out


def copying_check(values, statements, keywords, units, contexts, spellings):
    for name, number in COPY_SHARED.items():
        if values.get(name) != number:
            raise TableError(f"a copying scanner needs the value {name} {number}")
    names = [c[0] for c in contexts]
    if not names or names[0] != "Top":
        raise TableError("the first context must be Top")
    if len(set(names)) != len(names):
        raise TableError("a context is named twice")
    for name in [COPY_AFTER_END] + COPY_INTERNAL:
        if name in names:
            raise TableError(f"the context name {name} is the common source's own")
    numbers = list(values.values()) + list(statements.values())
    if len(set(numbers)) != len(numbers):
        raise TableError("a token number is used twice")
    for name, kind, known, automaton in contexts:
        if kind not in COPY_KINDS or automaton:
            raise TableError(f"{name}: a copying scanner's context is one of "
                             f"{sorted(COPY_KINDS)}")
        if known and kind != "statement":
            raise TableError(f"{name}: only a statement context knows statements")
        seen = set()
        for statement, target, options in known:
            if statement not in statements:
                raise TableError(f"{name}: {statement} has no token value")
            if set(options) - {"nokeep", "passover"}:
                raise TableError(f"{name}: {statement}: unknown option")
            if ("passover" in options) != (target == COPY_PASSED_OVER):
                raise TableError(f"{name}: {statement}: a statement passed over after its token "
                                 f"says passover and opens no context ({COPY_PASSED_OVER})")
            if target != COPY_PASSED_OVER and target not in names:
                raise TableError(f"{name}: {statement} opens unknown context {target}")
            spelled = spellings.get(statement, statement)
            if spelled in seen:
                raise TableError(f"{name}: {spelled} twice")
            seen.add(spelled)
    if keywords and not any(c[1] == "keyword" for c in contexts):
        raise TableError("keywords without a keyword context")
    lengths = any(c[1] == "lengths" for c in contexts)
    if lengths != bool(units):
        raise TableError("a lengths context needs units, and units need a lengths context")
    if lengths and values.get(COPY_LENGTH[0]) != COPY_LENGTH[1]:
        raise TableError(f"a lengths context needs the value {COPY_LENGTH[0]} {COPY_LENGTH[1]}")
    copying_units(units)


def copying_conditions(contexts):
    names = [c[0] for c in contexts[1:]] + [COPY_AFTER_END] + COPY_INTERNAL
    return "\n".join(f"%x SC_{name}" for name in names) + "\n"


def copying_rules(statements, keywords, units, contexts):
    def where(names):
        return "<" + ",".join(f"SC_{n}" for n in names) + ">"

    def excluding(extra):
        # A run of text that stops before anything with a rule of its own; '=' may not start
        # it, as a line that begins with '=' may start an inset.
        stops = "<>#\\r\\n" + extra
        return f"[^{stops}=][^{stops}]{{0,{COPY_RUN - 1}}}"

    def of_kind(kind):
        return [c[0] for c in contexts if c[1] == kind]

    statement_like = of_kind("statement") + [COPY_AFTER_END]
    # Contexts whose '>' returns End: those of statements, and a lengths context, whose
    # statement holds several values.
    ending = statement_like + of_kind("lengths")
    values = [c[0] for c in contexts if c[1] not in ("statement", "lengths")]
    every = ending + values
    longest = max((len(s) for s in statements), default=0) + 1
    out = [
        f"{where(every)}\"<\"[A-Za-z0-9_]{{0,{longest}}}{{WS}}? {{ COPY_OPEN(); }}",
        f"{where(every)}\"#\" {{ COPY_COMMENT(); }}",
        f"{where(every)}^\"=\"[A-Za-z]{{0,9}} {{ COPY_INSET(); }}",
        f"{where(every)}\"=\" {{ COPY_TEXT(); }}",
        f"{where(every)}{{BREAK}} {{ COPY_TEXT(); }}",
        f"{where(ending)}\">\" {{ COPY_CLOSE_END(); }}",
        f"{where(statement_like)}{excluding('')} {{ COPY_TEXT(); }}",
    ]
    if values:
        out.append(f"{where(values)}\">\" {{ COPY_CLOSE_SILENT(); }}")

    if of_kind("number"):
        out.append(f"{where(of_kind('number'))}[0-9]+ {{ return kNumber; }}")
        out.append(f"{where(of_kind('number'))}{excluding('0-9')} {{ COPY_TEXT(); }}")
    if of_kind("keyword"):
        at = where(of_kind("keyword"))
        for name in keywords:
            out.append(f"{at}{flex_string(name)} {{ COPY_KEYWORD(kw{name}); }}")
        out.append(f"{at}[A-Za-z_]+ {{ COPY_KEYWORD(kwNone); }}")
        out.append(f"{at}{excluding('A-Za-z_')} {{ COPY_TEXT(); }}")
    if of_kind("string"):
        out.append(f"{where(of_kind('string'))}\"`\" {{ COPY_STRING(); }}")
        out.append(f"{where(of_kind('string'))}{excluding('`')} {{ COPY_TEXT(); }}")
    if of_kind("lengths"):
        # The numbers and unit words of the reading scanner's measurements. So that the
        # automaton never backs up, every prefix of a length is itself matched: a number
        # followed by a blank or by the start of a unit word is a number without a unit, which
        # is text, and what followed it is read again.
        at = where(of_kind("lengths"))
        prefixes = set()
        for unit, _, spelled in copying_units(units):
            choice = "|".join(flex_string(word) for word in spelled)
            out.append(f"{at}{{NUM}}[ \\t]?({choice}) {{ COPY_LENGTH(un{unit}); }}")
            for word in spelled:
                prefixes.update(word[:n] for n in range(1, len(word) + 1))
        choice = "|".join(flex_string(p) for p in sorted(prefixes))
        out.append(f"{at}({{NUM}}|[0-9]+[.,$])([ \\t]|[ \\t]?({choice}))? "
                   "{ COPY_BARE_NUMBER(); }")
        out.append(f"{at}[.,$] {{ COPY_TEXT(); }}")
        out.append(f"{at}{excluding('0-9.,$')} {{ COPY_TEXT(); }}")
    # The first context is flex's INITIAL.
    return "\n".join(out).replace("SC_Top", "INITIAL") + "\n"


def copying_names(klass, statements, contexts, spellings):
    out = [f"namespace {klass}Names {{", "",
           "// What each context knows: the context, the statement's name, its token, the",
           "// context it opens (-1: its statement is passed over after the token), and whether",
           "// its opening goes into the text buffer.",
           "constexpr frameMifCopyOpening kOpenings[] = {"]
    for name, _, known, _ in contexts:
        for statement, target, options in known:
            keep = "false" if "nokeep" in options else "true"
            into = "-1" if target == COPY_PASSED_OVER else f"{klass}::cx{target}"
            spelled = spellings.get(statement, statement)
            out.append(f"    {{{klass}::cx{name}, \"{spelled}\", {klass}::st{statement}, "
                       f"{into}, {keep}}},")
    if not any(c[2] for c in contexts):
        out.append("    {-1, \"\", 0, 0, true},")
    out += ["};", "", f"}}  // namespace {klass}Names", ""]
    return "\n".join(out)


def copying_checks(klass, contexts):
    names = [c[0] for c in contexts] + [COPY_AFTER_END] + COPY_INTERNAL
    out = []
    for name in names:
        condition = "INITIAL" if name == "Top" else f"SC_{name}"
        out.append(f"static_assert({condition} == {klass}::cx{name}, "
                   f"\"start condition {name} out of step\");")
    return "\n".join(out) + "\n"


def copying_header(klass, tokens_struct, values, statements, keywords, units, contexts):
    out = ["// Generated by mifscangen.py --copying from the scanner's vocabulary table. Do not edit.",
           "#pragma once", "", '#include "scan/frameMifCopyscan.h"', ""]
    enums = token_enums(tokens_struct, values, statements, keywords)
    if units:
        # The unit codes, after the token of a length, before the struct's end.
        unit_enum = ["", "    enum MIFUnit : int {"]
        for unit, code, _ in copying_units(units):
            unit_enum.append(f"        un{unit} = {code},")
        unit_enum.append("    };")
        enums[-2:-2] = unit_enum
    out += enums
    out += [f"struct {klass}Contexts {{", "    enum Context : int {"]
    names = [c[0] for c in contexts] + [COPY_AFTER_END] + COPY_INTERNAL
    for index, name in enumerate(names):
        out.append(f"        cx{name} = {index},")
    out += ["    };",
            "    // The contexts a filter may push: the table's and the after-end context.",
            f"    static constexpr int kStateCount = {len(contexts) + 1};",
            "};", "",
            f"class {klass} final : public frameMifCopyscan,",
            f"                      public {tokens_struct},",
            f"                      public {klass}Contexts {{",
            "  public:",
            f"    {klass}();",
            f"    ~{klass}() override;",
            "",
            "  private:",
            f"    friend struct {klass}Hooks;",
            "    // The automaton (its definition is the body of the generated flex source).",
            "    int fLexWith(void* yyscanner);",
            "    int fLex() override;",
            "    void* fNewBuffer() override;",
            "    void fSwitchTo(void* buffer) override;",
            "    void fDeleteBuffer(void* buffer) override;",
            "    int fStart() const override;",
            "    void fBegin(int state) override;",
            "};", ""]
    return "\n".join(out)


def copying_main(argv):
    if len(argv) != 7:
        sys.stderr.write(__doc__)
        return 2
    table, template, out_l, out_h, klass, tokens_struct = argv[1:]
    try:
        values, statements, keywords, units, contexts, spellings = read_table(table, COPY_KINDS)
        copying_check(values, statements, keywords, units, contexts, spellings)
    except TableError as error:
        sys.stderr.write(f"mifscangen: {error}\n")
        return 1
    parts = {
        "@CONDITIONS@": copying_conditions(contexts),
        "@RULES@": copying_rules(statements, keywords, units, contexts),
        "@CHECKS@": copying_checks(klass, contexts),
        "@NAMES@": copying_names(klass, statements, contexts, spellings),
    }
    with open(template, encoding="ascii") as source:
        text = source.read()
    for marker, replacement in parts.items():
        if text.count(marker + "\n") != 1:
            sys.stderr.write(f"mifscangen: {template} needs one line {marker}\n")
            return 1
        text = text.replace(marker + "\n", replacement)
    text = text.replace("@CLASS@", klass)
    with open(out_l, "w", encoding="ascii") as out:
        out.write(text)
    with open(out_h, "w", encoding="ascii") as out:
        out.write(copying_header(klass, tokens_struct, values, statements, keywords, units,
                                 contexts))
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
