// The character classes of XML 1.0 names (Appendix B of the recommendation), for UTF-16 units.
#pragma once

extern "C" {

bool frameIsXMLBaseChar(unsigned short unit);
bool frameIsXMLIdeographic(unsigned short unit);
bool frameIsXMLDigit(unsigned short unit);
bool frameIsXMLCombiningChar(unsigned short unit);
bool frameIsXMLExtender(unsigned short unit);

}  // extern "C"
