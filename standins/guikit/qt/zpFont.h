// Font descriptions to toolkit fonts.
#pragma once

#include <QFont>

#include "zFontSpec.h"

// The faces the resource tables name are Windows faces; each has a free font in its place.
QFont zpFont(const zFontSpec& spec);
// The face used for a face name the program gives (decoded display text).
QString zpFontFace(const QString& face);
