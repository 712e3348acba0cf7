/*
 * Lays out the editor over the level screen and turns taps and typed numbers into changes of the
 * document in EditorSession. Handlers pass an edit to Change, which records the old document
 * first, and Refresh copies the document back into the widgets. A brush chosen in the palette is
 * kept in brush_ until Paint applies it to a tapped square. Loading and saving go through
 * EditorServer, while testing and closing are left to the onTest and onClose handlers set from
 * outside. skipToggle_ is raised while toggles are set from the document, so that this isn't taken
 * for an edit.
 */
#include "editor/LevelEditor.h"

#include <charconv>

#include "editor/EditorGridView.h"
#include "editor/EditorPalette.h"
#include "editor/EditorServer.h"
#include "editor/EditorSession.h"
#include "engine/GridList.h"
#include "engine/Image.h"
#include "foundation/Translate.h"
#include "level/LevelEnumNames.h"
#include "monetization/AdsManager.h"
#include "screens/game/GameArt.h"
#include "screens/meta/Indicator.h"

namespace pomerel {

namespace {

using Generatable = LevelModel::GeneratableBlockType;
using Mission = LevelModel::MissionType;

constexpr Color kPanel = Color::Bytes(40, 44, 62);
constexpr Color kEdited = Color::Bytes(24, 255, 172);
// The colour of a column's button shows whether its panel is open; at most one has kColumnOn, as
// OnClickColumn darkens the old one first.
constexpr Color kColumnOff = Color::Bytes(24, 24, 24);
constexpr Color kColumnOn = Color::Bytes(33, 79, 26);

// A number field's text: what does not read as a whole number is 0.
int32_t Parsed(const std::string& text) {
    int32_t value = 0;
    // The whole text must be used up: "12" gives 12, but "12a" stops at the letter and gives 0, as
    // do an empty text and a number too big for 32 bits. A minus is accepted, so "-3" gives -3 and
    // callers that need a positive number must check.
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    return error == std::errc() && end == text.data() + text.size() ? value : 0;
}

Button* SmallButton(Node& parent, std::string name, std::string caption, Vector2 position, Vector2 size = {104, 56}) {
    auto* button = parent.Create<Button>(std::move(name), "button_blue");
    button->size = size;
    button->position = position;
    auto* label = button->Create<Label>("Caption", std::move(caption), 22);
    label->Stretch({-8, -6});
    label->bestFit = true;
    return button;
}

TextField* NumberField(Node& parent, std::string name, Vector2 position, float width) {
    auto* field = parent.Create<TextField>(std::move(name), "field", 26);
    field->size = {width, 56};
    field->position = position;
    field->contentType = ContentType::IntegerNumber;
    // With five characters at most, a typed number stays well inside the 32 bits that Parsed
    // reads.
    field->characterLimit = 5;
    return field;
}

// The generated kinds a column's panel offers, in the order of its toggles.
constexpr std::array<Generatable, 17> kColumnKinds = {
    Generatable::Balloon,   Generatable::BalloonC1, Generatable::BalloonC2, Generatable::BalloonC3,
    Generatable::BalloonC4, Generatable::BalloonC5, Generatable::BalloonC6, Generatable::ChickEgg,
    Generatable::GiftBox,   Generatable::PopCorn,   Generatable::Paint,     Generatable::Seal,
    Generatable::Tree,      Generatable::CarrotBox, Generatable::BunnyDollS, Generatable::Sponge,
    Generatable::NoBlock};

}  // namespace

// The Build methods must run before Refresh, which writes to the widgets they store in the
// members. Refresh shows the session's document as it stands; the level asked for arrives later
// through LoadLevel.
LevelEditor::LevelEditor() : Node("LevelEditor") {
    Stretch();
    raycastTarget = true;  // the board under the panel takes no taps
    auto* back = Create<Image>("Backdrop");
    back->Stretch();
    back->color = kPanel;
    grid_ = Create<EditorGridView>();
    grid_->anchorMin = grid_->anchorMax = {0.5f, 1};
    grid_->position = {0, -406};
    grid_->onPaint = [this](int x, int y) { Paint(x, y); };
    BuildTopBar();
    BuildGoals();
    BuildGenerator();
    BuildPalette();
    AdsManager::Instance().DestroyBanner();
    Refresh();
}

void LevelEditor::BuildTopBar() {
    auto* bar = Create<Node>("TopBar");
    bar->anchorMin = {0, 1}, bar->anchorMax = {1, 1};
    bar->pivot = {0.5f, 1};
    bar->size = {0, 150};
    level_ = NumberField(*bar, "fieldLevel", {-290, -40}, 110);
    level_->anchorMin = level_->anchorMax = {0.5f, 1};
    level_->onEndEdit = [this](const std::string& text) { LoadLevel(Parsed(text)); };
    move_ = NumberField(*bar, "fieldMove", {-290, -104}, 110);
    move_->anchorMin = move_->anchorMax = {0.5f, 1};
    move_->onEndEdit = [this](const std::string& text) {
        EditorSession::Instance().Change([&](EditorDocument& d) { d.SetMove(Parsed(text)); });
    };
    const std::array<std::tuple<const char*, const char*, void (LevelEditor::*)()>, 8> buttons = {{
        {"btnLoad", TrMark("Load"), &LevelEditor::OnClickLoad},
        {"btnSave", TrMark("Save"), &LevelEditor::OnClickSave},
        {"btnTest", TrMark("Test"), &LevelEditor::OnClickTest},
        {"btnClear", TrMark("Clear"), &LevelEditor::OnClickClear},
        {"btnUndo", TrMark("Undo"), &LevelEditor::OnClickUndo},
        {"btnBrushClear", TrMark("Eraser"), &LevelEditor::OnClickBrushClear},
        {"btnMissionCount", TrMark("Goals"), &LevelEditor::OnClickMissionCount},
        {"btnClose", TrMark("Close"), nullptr},
    }};
    for (size_t i = 0; i < buttons.size(); ++i) {
        const auto& [name, caption, handler] = buttons[i];
        // The remainder gives the column and i < 4 the row: Load, at 0, sits at (-150, -40) and
        // Undo, at 4, right below it at (-150, -104).
        const Vector2 at{-150.f + 116.f * static_cast<float>(i % 4), i < 4 ? -40.f : -104.f};
        auto* button = SmallButton(*bar, name, Tr(caption), at);
        button->anchorMin = button->anchorMax = {0.5f, 1};
        if (handler) {
            // `handler` is a structured binding, which a C++17 lambda can't capture by name, so
            // its value is copied into `h`.
            button->AddListener([this, h = handler] { (this->*h)(); });
        } else {
            // Close has no method of its own: the null handler in the table leads here, and
            // whoever set onClose decides what closing does.
            button->AddListener([this] {
                if (onClose) onClose();
            });
        }
        if (std::string_view(name) == "btnMissionCount") countCaption_ = static_cast<Label*>(button->Find("Caption"));
        if (std::string_view(name) == "btnBrushClear") brushCaption_ = static_cast<Label*>(button->Find("Caption"));
    }
}

void LevelEditor::BuildGoals() {
    goals_ = Create<Label>("txtGoals", "", 24);
    goals_->anchorMin = goals_->anchorMax = {0.5f, 1};
    goals_->size = {680, 40};
    goals_->position = {0, -690};
    goals_->bestFit = true;
    // The colour numbers 1 to 6 are mission numbers too, so the cast below needs no table. The
    // field stands 56 to the right of its icon: colour 1 has them at -320 and -264, colour 6 at
    // 240 and 296.
    for (int colour = 1; colour <= 6; ++colour) {
        auto* icon = Create<Image>("GoalColour_" + std::to_string(colour), GameArt::ItemSprite(ItemType::None, colour));
        icon->anchorMin = icon->anchorMax = {0.5f, 1};
        icon->size = {40, 40};
        icon->position = {-320.f + 112.f * static_cast<float>(colour - 1), -735};
        auto* field = NumberField(*this, "fieldGoal_" + std::to_string(colour), {}, 64);
        field->anchorMin = field->anchorMax = {0.5f, 1};
        field->position = {-264.f + 112.f * static_cast<float>(colour - 1), -735};
        field->size = {66, 44};
        field->onEndEdit = [colour](const std::string& text) {
            EditorSession::Instance().Change([&](EditorDocument& d) {
                d.SetGoal(static_cast<Mission>(colour), Parsed(text));
            });
        };
        colourGoals_[static_cast<size_t>(colour - 1)] = field;
    }
}

// The nine columns share one panel; openColumn_ tells which of them it stands for at the moment.
void LevelEditor::BuildGenerator() {
    for (int colour = 1; colour <= 6; ++colour) {
        auto* toggle = Create<Toggle>("ToggleColour_" + std::to_string(colour), "toggle_on", "toggle_off", true);
        toggle->anchorMin = toggle->anchorMax = {0.5f, 1};
        toggle->size = {80, 44};
        toggle->position = {-300.f + 112.f * static_cast<float>(colour - 1), -784};
        auto* icon = toggle->Create<Image>("Icon", GameArt::ItemSprite(ItemType::None, colour));
        icon->size = {30, 30};
        toggle->AddValueListener([this](bool) {
            if (skipToggle_) return;
            // All six toggles are read, not just the one that changed, since SetColours takes the
            // whole set; colours_ must therefore be full before a listener gets this far.
            std::array<bool, 6> on{};
            for (size_t c = 0; c < 6; ++c) on[c] = colours_[c]->IsOn();
            EditorSession::Instance().Change([&](EditorDocument& d) { d.SetColours(on); });
            Refresh();
        });
        colours_[static_cast<size_t>(colour - 1)] = toggle;
    }
    for (int column = 1; column <= 9; ++column) {
        auto* button = SmallButton(*this, "btnColumn_" + std::to_string(column), std::to_string(column),
                                   {-296.f + 74.f * static_cast<float>(column - 1), -826}, {66, 40});
        button->anchorMin = button->anchorMax = {0.5f, 1};
        button->color = kColumnOff;
        button->AddListener([this, column] { OnClickColumn(column); });
        columns_[static_cast<size_t>(column - 1)] = button;
    }
    columnPanel_ = Create<Image>("ColumnPanel");
    static_cast<Image*>(columnPanel_)->color = Color::Bytes(20, 22, 34);
    columnPanel_->anchorMin = {0, 0}, columnPanel_->anchorMax = {1, 0};
    columnPanel_->pivot = {0.5f, 0};
    // At 430 high with sort order 5, the open panel covers the palette, which ends at 358, and the
    // variants strip, which ends at 428 with sort order 4.
    columnPanel_->size = {0, 430};
    columnPanel_->sortOrder = 5;
    columnPanel_->raycastTarget = true;
    columnPanel_->active = false;
    for (size_t k = 0; k < kColumnKinds.size(); ++k) {
        auto* toggle = columnPanel_->Create<Toggle>("ToggleKind_" + std::string(NameOf(kColumnKinds[k])), "toggle_on",
                                                    "toggle_off", false);
        toggle->anchorMin = toggle->anchorMax = {0.5f, 1};
        toggle->size = {150, 52};
        // Four to a row: the last kind, NoBlock at 16, has remainder 0 and quotient 4, so it sits
        // at (-270, -288).
        toggle->position = {-270.f + 180.f * static_cast<float>(k % 4), -40.f - 62.f * static_cast<float>(k / 4)};
        auto* caption = toggle->Create<Label>("Caption", std::string(NameOf(kColumnKinds[k])), 18);
        caption->Stretch({-8, -4});
        caption->bestFit = true;
        toggle->AddValueListener([this, k](bool on) {
            // openColumn_ counts from 1, with 0 for a closed panel, while the document counts
            // columns from 0.
            if (skipToggle_ || openColumn_ == 0) return;
            const int column = openColumn_ - 1;
            EditorSession::Instance().Change([&](EditorDocument& d) { d.SetColumnKind(column, kColumnKinds[k], on); });
        });
        columnKinds_[k] = toggle;
    }
}

void LevelEditor::BuildPalette() {
    variants_ = Create<Image>("Variants");
    static_cast<Image*>(variants_)->color = Color::Bytes(60, 66, 92);
    variants_->anchorMin = {0, 0}, variants_->anchorMax = {1, 0};
    variants_->pivot = {0.5f, 0};
    variants_->position = {0, 362};
    variants_->size = {0, 66};
    variants_->active = false;
    variants_->sortOrder = 4;
    const auto& entries = EditorPalette::Entries();
    // GridList takes one function that makes a cell and one that fills it for an index. The names
    // Picture and Level tie the two together, as the second finds the parts by them, so they must
    // change together.
    palette_ = Create<GridList>(
        "Palette",
        [] {
            auto cell = std::make_unique<Button>("EditorObject", "cell");
            auto* picture = cell->Create<Image>("Picture");
            picture->size = {44, 44};
            picture->preserveAspect = true;
            auto* level = cell->Create<Label>("Level", "", 14);
            level->size = {70, 16};
            level->position = {0, -24};
            level->color = Color::Bytes(70, 40, 110);
            return cell;
        },
        [this](int index, Node& cell) {
            const auto& entry = EditorPalette::Entries()[static_cast<size_t>(index)];
            cell.name = "EditorObject_" + entry.name;
            static_cast<Image*>(cell.Find("Picture"))->sprite = EditorPalette::SpriteOf(entry.object);
            static_cast<Label*>(cell.Find("Level"))->SetText(Tr("Lv. {0}", {std::to_string(entry.object.levelMin)}));
            auto& button = static_cast<Button&>(cell);
            // The cell may have been filled for another entry before; with the old listener left
            // in, one tap would select both.
            button.RemoveAllListeners();
            button.AddListener([this, &entry] { Select(entry); });
        });
    palette_->anchorMin = {0, 0}, palette_->anchorMax = {1, 0};
    palette_->pivot = {0.5f, 0};
    palette_->size = {-20, 352};
    palette_->position = {0, 6};
    palette_->columns = 9;
    palette_->cellSize = {74, 66};
    palette_->spacing = {4, 4};
    palette_->SetCount(static_cast<int>(entries.size()));
}

// Serves both levels of the palette. A family entry (isMaster false) opens its variants and leaves
// the brush alone; a plain entry or a variant becomes the brush and closes the strip.
void LevelEditor::Select(const PaletteEntry& entry) {
    if (!entry.object.isMaster) {
        // A second tap on the open family closes it. The strip is known by its first button: if it
        // holds EditorObject_Box_1, Box is open; for another family the strip is filled anew.
        ShowVariants(variants_->active && variants_->Find("EditorObject_" + entry.variants.front().name) ? nullptr : &entry);
        return;
    }
    brush_ = entry.object;
    // A tractor's or a basket's capacity comes from the health field of its variants.
    if (healthField_ != nullptr && Parsed(healthField_->Text()) > 0) brush_->health = Parsed(healthField_->Text());
    // This destroys the health field, so it comes after the capacity has been read from it.
    ShowVariants(nullptr);
    brushCaption_->SetText(Tr("Eraser"));
    ShowMessage(entry.name, 0.6);
}

void LevelEditor::ShowVariants(const PaletteEntry* family) {
    for (const auto& child : variants_->Children()) child->Destroy();
    healthField_ = nullptr;
    variants_->active = family != nullptr;
    if (!family) return;
    // The first variant tells the kind, which is enough here because the tractor and basket
    // families have one kind throughout.
    const auto kind = family->variants.front().object.blockObstacleType;
    if (kind == LevelModel::BlockLayerType::Tractor || kind == LevelModel::BlockLayerType::BlockBasket) {
        healthField_ = NumberField(*variants_, "fieldHealth", {300, 0}, 90);
        healthField_->SetText(std::to_string(family->variants.front().object.health));
    }
    const float step = 80;
    // Centres the row on 0, moved 50 left when the health field stands at its right. Three boxes
    // stand at -80, 0 and 80; six tractors start at -200 - 50 = -250 and end at 150.
    const float first = -step * 0.5f * static_cast<float>(family->variants.size() - 1) - (healthField_ ? 50.f : 0.f);
    for (size_t i = 0; i < family->variants.size(); ++i) {
        const PaletteEntry& variant = family->variants[i];
        auto* button = variants_->Create<Button>("EditorObject_" + variant.name, "cell");
        button->size = {62, 62};
        button->position = {first + step * static_cast<float>(i), 0};
        auto* picture = button->Create<Image>("Picture", EditorPalette::SpriteOf(variant.object));
        picture->size = {48, 48};
        picture->preserveAspect = true;
        if (variant.object.health > 0 && !variant.object.PlacesCover() &&
            variant.object.blockObstacleType == LevelModel::BlockLayerType::Box) {
            button->Create<Label>("Health", std::to_string(variant.object.health), 20)->position = {22, -22};
        }
        button->AddListener([this, &variant] { Select(variant); });
    }
}

void LevelEditor::Paint(int x, int y) {
    // Nothing paints while a column's panel is open.
    if (openColumn_ != 0) return;
    // Each tapped square is recorded on its own. Without a brush the document gets a null pointer,
    // which is how the eraser reaches it.
    EditorSession::Instance().Change([&](EditorDocument& d) { d.Paint(x, y, brush_ ? &*brush_ : nullptr); });
    Refresh();
}

// Writes the document to the grid, the fields and the colour toggles without changing it. The
// column panel is not among them: OnClickColumn fills it on opening.
void LevelEditor::Refresh() {
    const EditorDocument& document = EditorSession::Instance().document;
    const LevelModel& level = document.Level();
    grid_->Refresh(document);
    // A field being typed in is left alone, or the refresh would overwrite the unfinished number.
    if (!level_->IsFocused()) level_->SetText(std::to_string(level.id));
    if (!move_->IsFocused()) move_->SetText(std::to_string(level.move));
    std::string goals;
    for (const auto& [mission, value] : level.missions) {
        // Missions up to 6 are the colours, which have their own fields below; the rest are joined
        // into one line as name and number, three spaces apart.
        if (static_cast<int>(mission) <= 6) continue;
        goals += (goals.empty() ? "" : "   ") + std::string(NameOf(mission)) + " " + std::to_string(value);
    }
    goals_->SetText(goals.empty() ? Tr("No obstacle goals") : goals);
    for (int colour = 1; colour <= 6; ++colour) {
        auto* field = colourGoals_[static_cast<size_t>(colour - 1)];
        if (field->IsFocused()) continue;
        const auto mission = static_cast<Mission>(colour);
        // A colour without a goal shows an empty field, which keeps it apart from a goal of 0.
        field->SetText(level.missions.HasMission(mission) ? std::to_string(level.missions.GetValue(mission)) : "");
    }
    countCaption_->color = document.IsMissionEdited() ? kEdited : Color::White();
    const auto usable = level.UsableColors();
    // Raised around the loop so that a listener set off by it returns at once; otherwise it would
    // record a change and call Refresh from inside Refresh.
    skipToggle_ = true;
    for (int colour = 1; colour <= 6; ++colour) {
        colours_[static_cast<size_t>(colour - 1)]->SetIsOn(
            std::find(usable.begin(), usable.end(), colour) != usable.end(), false);
    }
    skipToggle_ = false;
}

// Opens a column's panel or, on the column already open, closes it. With 3 open, a tap on 5
// darkens button 3, sets openColumn_ to 5 and refills the panel; a second tap on 5 sets it to 0
// and hides the panel.
void LevelEditor::OnClickColumn(int column) {
    if (openColumn_ != 0) columns_[static_cast<size_t>(openColumn_ - 1)]->color = kColumnOff;
    openColumn_ = openColumn_ == column ? 0 : column;
    columnPanel_->active = openColumn_ != 0;
    if (openColumn_ == 0) return;
    columns_[static_cast<size_t>(column - 1)]->color = kColumnOn;
    const auto& ratio = EditorSession::Instance().document.Level().blockRatio;
    skipToggle_ = true;
    for (size_t k = 0; k < kColumnKinds.size(); ++k) {
        // The level may hold ratios for fewer than nine columns; a missing one shows all its
        // toggles off.
        const bool on = static_cast<size_t>(column - 1) < ratio.size() &&
                        ratio[static_cast<size_t>(column - 1)].HasValue(kColumnKinds[k]);
        columnKinds_[k]->SetIsOn(on, false);
    }
    skipToggle_ = false;
}

void LevelEditor::OnClickMissionCount() {
    EditorSession::Instance().Change([](EditorDocument& d) { d.CountGoals(); });
    Refresh();
}

void LevelEditor::OnClickBrushClear() {
    brush_.reset();
    ShowVariants(nullptr);
    brushCaption_->SetText(Tr("Eraser"));
    ShowMessage(Tr("Eraser"), 0.6);
}

void LevelEditor::OnClickUndo() {
    auto& session = EditorSession::Instance();
    // With nothing to undo the document stays as it is. The old one is put back directly, since
    // Change would record the undone state as a new step.
    if (auto before = session.history.Undo()) session.document = std::move(*before);
    Refresh();
}

void LevelEditor::OnClickClear() {
    auto& session = EditorSession::Instance();
    brush_.reset();
    // The number comes from the level field, and going through Change lets a clear be undone.
    session.Change([&](EditorDocument& d) { d.Clear(Parsed(level_->Text())); });
    // Passing the open column closes its panel, whose toggles would still show the kinds from
    // before the clear.
    if (openColumn_ != 0) OnClickColumn(openColumn_);
    Refresh();
}

bool LevelEditor::Validate() {
    if (auto problem = EditorSession::Instance().document.Problem()) {
        ShowMessage(Tr(problem->c_str()), 3.0);
        return false;
    }
    return true;
}

void LevelEditor::OnClickLoad() {
    const int number = Parsed(level_->Text());
    // Parsed gives 0 for text that is no number, so such text is refused here along with 0 and
    // negative numbers.
    if (number <= 0) {
        ShowMessage(Tr("Invalid Level"), 3.0);
        return;
    }
    LoadLevel(number);
}

void LevelEditor::OnClickSave() {
    if (!Validate()) return;
    // A refused save keeps the document as it is, to be saved again.
    EditorServer::SaveStage(EditorSession::Instance().document.Finished(), {[this](bool b) { SetBusy(b); },
                            [this](const std::string& m, double s) { ShowMessage(m, s); }},
                            [](bool) {});
}

void LevelEditor::OnClickTest() {
    if (!Validate()) return;
    if (onTest) onTest();
}

void LevelEditor::LoadLevel(int number) {
    // The answer can come after the editor is gone, so `life` is asked before `this` is touched,
    // in the view's callbacks and the level's alike.
    auto life = Life();
    EditorServer::LoadStage(
        number, {[this, life](bool b) { if (!life.expired()) SetBusy(b); },
                 [this, life](const std::string& m, double s) { if (!life.expired()) ShowMessage(m, s); }},
        [this, life, number](std::optional<LevelModel> level) {
            if (life.expired()) return;
            auto& session = EditorSession::Instance();
            brush_.reset();
            // Recorded by hand, since the document is replaced whole and not edited through
            // Change; this lets a load be undone like an edit.
            session.history.Record(session.document);
            // No level, from an empty slot or a failed call, gives a fresh document with the
            // number asked for, so a new level can be started there.
            session.document = level ? EditorDocument::FromLevel(std::move(*level)) : EditorDocument(number);
            Refresh();
        });
}

void LevelEditor::ShowMessage(const std::string& message, double seconds) {
    Indicator::Instance().ShowMessage(message, seconds);
}

void LevelEditor::SetBusy(bool busy) {
    if (busy) {
        Indicator::Instance().ShowNetwork();
    } else {
        Indicator::Instance().HideNetwork();
    }
}

}  // namespace pomerel
