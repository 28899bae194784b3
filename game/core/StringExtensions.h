#pragma once
// Text lookup by key in the current language, for screens that show a text which has no field
// of its own in ApplicationLanguage. A key without a text gives the key itself (the localisation
// service's rule), so a gap shows on screen.
#include <string>
#include <string_view>

class StringExtensions {
public:
    static std::string Localize(std::string_view key);
};
