#pragma once

// A board played headless with both the recorder and the level screen's board view attached, so a
// test reads what the model asked for against what the view moved and when.
//
// Levels are drawn as nine rows of nine characters, top row first: 1-6 a block of that colour,
// h v a row / column rocket, b a bomb, r a rainbow of colour 1, _ an empty cell; the columns
// generate colours 1 to 3 (so refills fall in from above).

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "LevelPicture.h"
#include "board/Board.h"
#include "board/BoardRecorder.h"
#include "engine/Node.h"
#include "foundation/Timeline.h"
#include "level/LevelManager.h"
#include "screens/game/BoardView.h"
#include "screens/game/FallFeel.h"

namespace pomerel::test {

// Every call goes to the recorder and to the view.
class TeeView : public PieceView {
public:
    TeeView(std::unique_ptr<PieceView> a, std::unique_ptr<PieceView> b)
        : a_(std::move(a)), b_(std::move(b)) {}
    void Play(std::string_view s, double d) override { a_->Play(s, d), b_->Play(s, d); }
    void SetSprite(std::string_view s, int e, double d) override {
        a_->SetSprite(s, e, d), b_->SetSprite(s, e, d);
    }
    void ShowCounter(int v, double d) override { a_->ShowCounter(v, d), b_->ShowCounter(v, d); }
    void Place(Vector2 p) override { a_->Place(p), b_->Place(p); }
    void MoveTo(Vector2 t, double du, PieceEase e, double d) override {
        a_->MoveTo(t, du, e, d), b_->MoveTo(t, du, e, d);
    }
    void Land(float bump, double d) override { a_->Land(bump, d), b_->Land(bump, d); }
    void SetVisible(bool v, double d) override { a_->SetVisible(v, d), b_->SetVisible(v, d); }
    void SetConnected(bool c) override { a_->SetConnected(c), b_->SetConnected(c); }
    void BringToFront() override { a_->BringToFront(), b_->BringToFront(); }
    void Remove(double d) override { a_->Remove(d), b_->Remove(d); }

private:
    std::unique_ptr<PieceView> a_, b_;
};

class TeePresenter : public BoardPresenter {
public:
    TeePresenter(BoardRecorder& r, BoardView& v) : rec_(r), view_(v) {}
    std::unique_ptr<PieceView> CreateView(Item& p) override {
        return std::make_unique<TeeView>(rec_.CreateView(p), view_.CreateView(p));
    }
    void ShowEffect(std::string_view n, Vector2 p, int c, double d) override {
        rec_.ShowEffect(n, p, c, d), view_.ShowEffect(n, p, c, d);
    }
    void PlaySound(std::string_view n, double d) override { rec_.PlaySound(n, d), view_.PlaySound(n, d); }
    void ShowTrail(std::string_view n, Vector2 f, Vector2 t, double du, double d) override {
        rec_.ShowTrail(n, f, t, du, d), view_.ShowTrail(n, f, t, du, d);
    }
    void ShowMoveCount(int m, double d) override { rec_.ShowMoveCount(m, d), view_.ShowMoveCount(m, d); }

private:
    BoardRecorder& rec_;
    BoardView& view_;
};

class BoardViewTest : public testing::Test {
protected:
    void Start(LevelModel level) {
        view = std::make_unique<BoardView>(root);
        view->logTweens = true;
        tee = std::make_unique<TeePresenter>(recorder, *view);
        board = std::make_unique<Board>(level, Attempt(12345), tee.get());
        board->blockDownSpeed = FallFeel::kBlockDownSpeed;
        ASSERT_TRUE(board->StartGame());
        view->Build(*board);
        Timeline::Main().RunUntilIdle();
        recorder.Clear();
        view->tweenLog.clear();
    }
    void TearDown() override {
        board.reset();
        view.reset();
    }

    Node root;
    BoardRecorder recorder;
    std::unique_ptr<BoardView> view;
    std::unique_ptr<TeePresenter> tee;
    std::unique_ptr<Board> board;
};

}  // namespace pomerel::test
