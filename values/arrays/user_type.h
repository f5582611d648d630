// UserType: the shape of every record type a program declares for its arrays
// (the game's six types among them): a pointer to the type's table of
// virtual operations, the one operation UserTypeStub, which does nothing,
// followed by the type's fields in declaration order. A new object carries
// the type's default field values; copying an object copies its fields and
// never the table pointer.
#pragma once

namespace __VANTREL__ {

class UserType {
 public:
  virtual void UserTypeStub() {}

 protected:
  // Objects are only ever destroyed as their own type, never through UserType.
  ~UserType() = default;
};

}  // namespace __VANTREL__
