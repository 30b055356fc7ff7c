#pragma once

#include <stdexcept>
#include <string>
#include <utility>

// The error kinds of the signal bus. Callers tell them apart by type (the manager catches cast
// errors and reports them in its own words), so each kind is its own class; the default texts
// are the ones the bus has always shown.
namespace SimpleSignals {

// The general kind; every other kind is one of these.
class SignalError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

class ArgumentError : public SignalError {
public:
    using SignalError::SignalError;
};

class ArgumentNullError : public ArgumentError {
public:
    explicit ArgumentNullError(const std::string& paramName)
        : ArgumentError("Value cannot be null.\nParameter name: " + paramName), paramName_(paramName) {}
    const std::string& paramName() const { return paramName_; }

private:
    std::string paramName_;
};

// A value or a listener of the wrong type. `site` is the namespace-qualified class that declares
// the operation in which the cast failed; the manager names it when it reports the error.
class CastError : public SignalError {
public:
    explicit CastError(std::string site = {}, const std::string& message = "Specified cast is not valid.")
        : SignalError(message), site_(std::move(site)) {}
    const std::string& site() const { return site_; }
    void setSite(std::string site) { site_ = std::move(site); }

private:
    std::string site_;
};

// An empty argument list where a one-parameter signal needs its value.
class IndexError : public SignalError {
public:
    IndexError() : SignalError("Index was outside the bounds of the array.") {}
};

// A missing value where a one-parameter signal needs a value that cannot be none.
class NullValueError : public SignalError {
public:
    NullValueError() : SignalError("Object reference not set to an instance of an object.") {}
};

// A signal's listener list changed while that signal was being dispatched.
class InvalidOperationError : public SignalError {
public:
    InvalidOperationError()
        : SignalError("Collection was modified; enumeration operation may not execute.") {}
};

class ApplicationError : public SignalError {
public:
    using SignalError::SignalError;
};

}  // namespace SimpleSignals
