#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/Animator.h"
#include "engine/Node.h"
#include "foundation/EventChannel.h"
#include "foundation/Log.h"
#include "screens/meta/PrefabPool.h"

namespace pomerel {

class Button;
class Image;
class Label;

// The base of every popup.  Open popups form one stack (oldest first); the back key reaches only
// the newest.  A popup closes once: Close marks it, takes it off the stack, hides and destroys it.
class KelPopup : public Node {
public:
    explicit KelPopup(std::string name = "Popup");
    ~KelPopup() override;

    // Builds the template under `parent`, shows it and returns it as T (nullptr, logged, when the
    // template is missing or is not a T).  Raises OnShowPopup with the popup's type name.
    template <class T>
    static T* Create(std::string_view templateName, Node& parent) {
        std::unique_ptr<Node> node = PrefabPool::Instance().Create(templateName);
        if (!node) return nullptr;
        T* popup = dynamic_cast<T*>(node.get());
        if (popup == nullptr) {
            Log::Error(Log::Text("Template ", templateName, " is not the popup asked for"));
            return nullptr;
        }
        parent.Add(std::move(node));
        popup->Show();
        OnShowPopup.Raise(popup->TypeName());
        return popup;
    }

    static int GetPopupCount() { return static_cast<int>(List().size()); }
    // Sends the back key to the newest popup.
    static void BackButtonPressed();
    static const std::vector<KelPopup*>& Popups() { return List(); }

    // Closes the popup (popups override it to run their close action first, then call this).
    virtual void Close();
    virtual void OnBackButtonPressed() = 0;
    // The name analytics know the popup by ("ShowPopup_" + this).
    virtual std::string TypeName() const { return "KelPopup"; }
    bool IsClosed() const { return isClosed_; }

    // Every popup shown, by type name (analytics send "ShowPopup_{0}").
    static EventChannel<std::string_view> OnShowPopup;

    Animator animator{*this};

protected:
    // Node::Create under another name: the static Create above hides it inside popups.
    template <class T, class... Args>
    T* Child(Args&&... args) {
        return Node::Create<T>(std::forward<Args>(args)...);
    }
    // The step run when the popup is shown (after it is on the stack).
    virtual void OnShow() {}
    // The step run when it is destroyed.
    virtual void OnPopupDestroy() {}
    // Plays the closing state; the popup closes when it ends (its clip raises "Close").
    void PlayClose(std::string_view state);

    // The usual look: a dim backdrop that takes every tap behind the popup, and a framed panel
    // ("Frame") of the given size with a title.
    Node* BuildFrame(std::string_view title, Vector2 frameSize);
    Button* AddButton(Node& parent, std::string name, std::string sprite, std::string caption,
                      Vector2 position, Vector2 size = {240, 96});
    // A line of body text (34 units unless told), wrapped and shrunk to fit its box but never below
    // 28 units.
    Label* AddText(Node& parent, std::string name, std::string text, Vector2 position, Vector2 size,
                   float fontSize = 34);
    // The player's coins: a coin and the count beside it, centred near `position`.
    Label* AddCoinCounter(Node& parent, Vector2 position, float fontSize = 40);
    // The round close button in the frame's top right corner ("btnClose").
    Button* AddCloseButton(Node& frame, std::function<void()> onClick);

public:
    // After a purchase answered: hides the loading indicator and, when it did not go through,
    // tells the player so.  Returns whether it went through.
    static bool PurchaseAnswered(bool wentThrough);
    // An event for the analytics service, by name.
    static void LogEvent(std::string_view event);

private:
    void Show();
    static std::vector<KelPopup*>& List();
    bool isClosed_ = false;
};

}  // namespace pomerel
