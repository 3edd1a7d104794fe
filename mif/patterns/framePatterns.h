// The fixed expressions with which the engine, the MIF passes and the FrameMaker client program
// split link strings, hypertext marker commands, cross-reference tags, text runs and link
// requests. Each function builds its bRegExp on the first call and returns that same object
// for the life of the process. Some have no caller yet: the set is kept whole so that every
// program that links it carries the same expressions.
#pragma once

#include "bRegExp.h"

// The text after the last dot.
const bRegExp& frameExtensionTemplate();
// The leading number of a cross-reference link tag.
const bRegExp& frameXRefLinkTagTemplate();
// The first word (a run without blanks).
const bRegExp& frameFirstTokenTemplate();
// The rest of a text from its first non-blank.
const bRegExp& frameRestOfTemplate();
// One digit.
const bRegExp& frameJustObjectTypeTemplate();
// An object id: letters and digits.
const bRegExp& frameJustObjectIdTemplate();
// Text from its first non-colon.
const bRegExp& frameJustTagTemplate();
// A run without colons (a host name before its port, a cross-reference source file).
const bRegExp& frameNotColonTemplate();
// A run of blanks, line feeds and tabs.
const bRegExp& frameWhiteSpaceTemplate();
// One line of a link request.
const bRegExp& frameNotNormalLineEndingTemplate();
// One blank.
const bRegExp& frameOneSpaceTemplate();
// The leading run without blanks.
const bRegExp& frameStartLineNoWhitespaceTemplate();
// The leading run without blanks with the blanks after it.
const bRegExp& frameStartLineWithWhitespaceTemplate();
// A hypertext command word with its blank.
const bRegExp& frameMarkerCmdWithSpaceTemplate();
// A marker's file name with its colon, a DOS drive letter allowed.
const bRegExp& frameMarkerFilenameWithColonTemplate();
// A marker's file name without the colon.
const bRegExp& frameMarkerFilenameTemplate();
// A marker's object type digit with its blank.
const bRegExp& frameMarkerObjectTypeWithSpaceTemplate();
// A marker's object id.
const bRegExp& frameMarkerObjectIdTemplate();
// A marker's link name from its first non-blank.
const bRegExp& frameMarkerLinkNameTemplate();
// A MIF hexadecimal character code: backslash, x, two lower-case hex digits, blank.
const bRegExp& frameMifHexCharTemplate();
// A backslash and the character after it.
const bRegExp& frameMifEscapedCharTemplate();
