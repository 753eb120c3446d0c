#pragma once

namespace engine {

class Ref;
class Bool;
class Integer;
class Float;
class Double;

// Walks a data structure without knowing its classes. Containers and strings hand themselves to
// visitObject; the boxed numbers have their own entry points, which fall back to visitObject.
class DataVisitor {
public:
    virtual ~DataVisitor() = default;

    virtual void visitObject(const Ref* object) = 0;
    virtual void visit(const Bool* value);
    virtual void visit(const Integer* value);
    virtual void visit(const Float* value);
    virtual void visit(const Double* value);
};

} // namespace engine
