#include "netclient/TypedText.h"

#include "netclient/TypedValue.h"

#include <sstream>

namespace netclient {

namespace {

class Printer {
public:
    explicit Printer(const TypedText::SecretTest& isSecret)
        : isSecret_(isSecret) {}

    void object(const TypedObject& value) {
        out_ << '{';
        const char* separator = "";
        for (const std::string& key : value.keys()) {
            out_ << separator << key << ": ";
            separator = ", ";
            if (isSecret_ && isSecret_(key)) {
                out_ << TypedText::mask;
            } else {
                any(*value.find(key));
            }
        }
        out_ << '}';
    }

    std::string text() const { return out_.str(); }

private:
    void any(const TypedValue& value) {
        std::visit([this](const auto& v) { print(v); }, value.storage());
    }

    void print(bool v) { out_ << (v ? "true" : "false"); }
    void print(std::int8_t v) { out_ << static_cast<int>(v); }
    void print(const std::string& v) { out_ << '"' << v << '"'; }
    void print(const TypedObject& v) { object(v); }

    void print(const TypedArray& v) {
        out_ << '[';
        const char* separator = "";
        for (const TypedValue& item : v.items()) {
            out_ << separator;
            separator = ", ";
            any(item);
        }
        out_ << ']';
    }

    template <class T>
    void print(const std::vector<T>& v) {
        out_ << '[';
        const char* separator = "";
        for (const T& item : v) {
            out_ << separator;
            separator = ", ";
            print(item);
        }
        out_ << ']';
    }

    template <class T>
    void print(T v) {
        out_ << v;
    }

    const TypedText::SecretTest& isSecret_;
    std::ostringstream out_;
};

} // namespace

std::string TypedText::describe(const TypedObject& object, const SecretTest& isSecret) {
    Printer printer(isSecret);
    printer.object(object);
    return printer.text();
}

} // namespace netclient
