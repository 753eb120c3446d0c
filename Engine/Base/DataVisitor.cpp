/*
 * Sends each boxed type to visitObject by default, so a visitor must implement only that one and
 * overrides a visit overload where a type needs its own handling.
 */
#include "Engine/Base/DataVisitor.h"

#include "Engine/Base/Bool.h"
#include "Engine/Base/Double.h"
#include "Engine/Base/Float.h"
#include "Engine/Base/Integer.h"

namespace engine {

void DataVisitor::visit(const Bool* value) {
    visitObject(value);
}

void DataVisitor::visit(const Integer* value) {
    visitObject(value);
}

void DataVisitor::visit(const Float* value) {
    visitObject(value);
}

void DataVisitor::visit(const Double* value) {
    visitObject(value);
}

} // namespace engine
