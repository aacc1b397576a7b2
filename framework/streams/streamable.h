#pragma once
// Base of every class that lives in an object stream: it names its registered class and
// reads and writes its own fields. Building an empty object is the registry's job.

namespace framework {

class ipstream;
class opstream;

class TStreamable {
public:
    virtual ~TStreamable() = default;
    virtual const char* streamableName() const = 0;
    // Errors are reported through the stream's sticky error; a failed read leaves the
    // object to be discarded by the caller.
    virtual void read(ipstream& is) = 0;
    virtual void write(opstream& os) const = 0;
};

} // namespace framework
