// The shared fixed expressions of the path layer (names beginning with a) and of the
// foundation's syntax checks (names beginning with b or bc). Each function builds its bRegExp
// from a fixed pattern text on the first call and returns that same object afterwards; the
// objects live until the process ends. The first call is not guarded: the system runs its
// code on one thread.
#pragma once

#include "bRegExp.h"

// Path notations.
const bRegExp& aDOSDriveTemplate();
const bRegExp& aDOSEntryTemplate();
const bRegExp& aDOSIllegalTemplate();
const bRegExp& aDOSServerNameTemplate();
const bRegExp& aMacEntryTemplate();
const bRegExp& aMacBasenameTemplate();
const bRegExp& aMacIllegalTemplate();
const bRegExp& aUNIXEntryTemplate();
const bRegExp& aUNIXBasenameTemplate();
const bRegExp& aMIFEntryTemplate();
const bRegExp& aMIFEscapedEntryTemplate();
const bRegExp& aMIFEscCharTemplate();
const bRegExp& aMIFEscapedEscCharTemplate();
const bRegExp& aMIFEscapedHexCodeTemplate();
const bRegExp& aMIFToEscapeTemplate();
const bRegExp& aURLTypeTemplate();
const bRegExp& aURLType2Template();
const bRegExp& aURLType3Template();
const bRegExp& aURLEntryTemplate();
const bRegExp& aURLColonPortTemplate();
const bRegExp& aURLNumberNameTemplate();
const bRegExp& aURLCGIParametersTemplate();
const bRegExp& aURLPercentNumberTemplate();
const bRegExp& aExtensionTemplate();
const bRegExp& aURLProblemTemplate();
const bRegExp& aDOSDirectoryTemplate();
const bRegExp& aDOSFileTemplate();
const bRegExp& aDOSExtensionTemplate();

// Shared syntax patterns.
const bRegExp& bNotWSTemplate();
const bRegExp& bNotColonTemplate();
const bRegExp& bNotSemicolonTemplate();
const bRegExp& bDOSEnvVarTemplate();
const bRegExp& bMacEnvVarTemplate();
const bRegExp& bUNIXEnvVarTemplate();
const bRegExp& bWSTemplate();
const bRegExp& bSingleWSTemplate();
const bRegExp& bNotEolTemplate();
const bRegExp& bNotTabTemplate();
const bRegExp& aBrenvikFileInfoTemplate();
const bRegExp& bcDotAndExtensionTemplate();
const bRegExp& bcAlphaNumericTemplate();
const bRegExp& bcIsIntTemplate();
const bRegExp& bcIsDecimalTemplate();
const bRegExp& aVDTAsXMLFileTemplate();
const bRegExp& aXMLFileTemplate();
