#pragma once

#include <clocale>
#include <cstdlib>
#include <string>

// Switches the C locale of the test process to German (decimal comma, "." between thousands)
// for its lifetime. The build machine may have no such locale installed, so one is compiled
// into the test folder when needed. `active()` is false when neither works.
class DecimalCommaLocale {
public:
    DecimalCommaLocale() : previous_(std::setlocale(LC_ALL, nullptr)) {
        if (std::setlocale(LC_ALL, "de_DE.UTF-8") || compileAndUse()) active_ = true;
    }
    ~DecimalCommaLocale() { std::setlocale(LC_ALL, previous_.c_str()); }
    DecimalCommaLocale(const DecimalCommaLocale&) = delete;
    DecimalCommaLocale& operator=(const DecimalCommaLocale&) = delete;

    bool active() const { return active_; }

private:
    static bool compileAndUse() {
        const char* tmp = std::getenv("CARDGAMES_TEST_TMP");
        std::string dir = std::string(tmp ? tmp : "/tmp") + "/locales";
        if (dir.find('\'') != std::string::npos) return false;
        const std::string command =
            "mkdir -p '" + dir + "' && localedef -i de_DE -f UTF-8 '" + dir + "/de_DE.UTF-8' >/dev/null 2>&1";
        if (std::system(command.c_str()) != 0) return false;
        setenv("LOCPATH", dir.c_str(), 1);
        return std::setlocale(LC_ALL, "de_DE.UTF-8") != nullptr;
    }

    std::string previous_;
    bool active_ = false;
};
