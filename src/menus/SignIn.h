#pragma once
// The local sign-in: a player name typed once into a text field and kept in the store
// ("playerName"); no account, no network. The main menu and the save slots show it.
#include "platform/core/Behaviour.h"

namespace sg {

class InputField;
class Registry;
class Text;

class SignIn : public Behaviour {
public:
    Ref<InputField> nameField;
    Ref<Text> statusText;  // "Signed in as NAME", "Not signed in", "Type a name first"
    int maxLength = 16;    // characters kept of a name

    void Start() override;
    void Submit();  // signs in with the field's text (blanks around it removed)
    void SignOut();

    static void Describe(Registry& r);

private:
    void Show(const std::string& line);
    void Changed();
};

}  // namespace sg
