// The drawing handler and its manager: composition order, what is skipped, merged invalidations,
// the activation question, and mouse routing with hover and capture. The drawers and the handler are
// the tests' own; their render contexts record the blits the manager asks for.
#include <windows.h>

#include <functional>
#include <gtest/gtest.h>
#include <memory>
#include <string>
#include <vector>

#include "IQNMemoryRC.h"
#include "IQNMemoryRCDrawer.h"
#include "IQNMemoryRCDrawerControl.h"
#include "QNMemoryRCDrawerListenerAccu.h"
#include "QNMemoryRCDrawingHandler.h"
#include "QNMemoryRCDrawingManager.h"

using memorydrawing::MouseActionArgs;

namespace
{
// One recorded blit. The destination is kept for comparison by address and is not dereferenced
// here.
struct BltRecord
{
    std::string who;
    CDC* dst;
    CRect rect;
    IQNMemoryRC::EBltMode mode;
    int alpha;
};

// A render context that records what it is asked to copy.
class RecordingRC : public IQNMemoryRC
{
  public:
    // The log is shared between contexts and not owned, so its order shows the order of blits
    // across drawers. It must outlive the context.
    RecordingRC(std::string who, std::vector<BltRecord>* log) : m_who(std::move(who)), m_log(log) {}
    void BeginDrawing(CDC*) override {}
    void EndDrawing() override {}
    bool Blt(CDC* dst, const CRect* rect, const BltParams* params) override
    {
        m_log->push_back({m_who, dst, *rect, params->mode, params->alpha});
        return true;
    }
    // Forwards to the other overload with full opacity, so both forms leave the same kind of
    // record.
    bool Blt(CDC* dst, const CRect* rect, EBltMode mode) override
    {
        const BltParams params = {mode, 255};
        return Blt(dst, rect, &params);
    }
    // The result is this object's own address in disguise. It may be compared and passed on, but
    // using it as a device context would be undefined.
    CDC* GetDC() override
    {
        ++getDCCalls;
        return reinterpret_cast<CDC*>(this); // an identity the copies can be checked against
    }
    bool IsBuffered() override { return true; }
    void SetAlphaChannelUsed(bool used) override { alphaUsed = used; }
    bool IsAlphaChannelUsed() override { return alphaUsed; }
    void Clear() override {}

    bool alphaUsed = false;
    int getDCCalls = 0;

  private:
    std::string m_who;
    std::vector<BltRecord>* m_log;
};

// One action as a drawer received it; the log is shared, so it also shows the order between
// drawers.
struct MouseRecord
{
    std::string who;
    int action;
};

// A control that draws into its own render context; hit where its mask (a predicate of
// control-relative points) lets the point through.
class TestDrawer : public IQNMemoryRCDrawer, public IQNMemoryRCDrawerControl, public CQNMemoryRCDrawerListenerAccu
{
  public:
    // The name goes to the drawer and to its render context, so blits and mouse actions are
    // recorded under the same name.
    TestDrawer(std::string name, CRect where, std::vector<BltRecord>* blts, std::vector<MouseRecord>* mouse)
        : m_name(name), m_rect(where), m_rc(name, blts), m_mouse(mouse)
    {
    }

    void DrawToMemoryRC(IQNMemoryRC*) override { ++draws; }
    // Passes the question to the listeners through the accumulator. Both the notification itself
    // and the answer it brings back must be true.
    bool IsMemoryRCDrawingActivated(memorydrawing::MemoryDrawingActivationDetails& d) override
    {
        bool activated = false;
        return NotifyRCDrawingActivation(this, d, activated) && activated;
    }
    void InvalidateMemoryRC(bool) override {}
    bool IsMemoryRCInvalid() override { return false; }
    // The record is written before the hook runs, and nothing is touched after it, because the
    // hook may unregister the drawer or destroy the handler.
    void DoMouseAction(const MouseActionArgs& args, bool) override
    {
        m_mouse->push_back({m_name, args.nAction});
        if (onMouse)
            onMouse();
    }
    // PtInRect leaves out the right and bottom edges. The mask gets points relative to the
    // control: for a drawer at (40, 40), the point (45, 50) arrives as (5, 10).
    bool IsHitByMouse(const CQNPoint<int>& p) override
    {
        return m_rect.PtInRect(CPoint(p.x, p.y)) && (!mask || mask(p.x - m_rect.left, p.y - m_rect.top));
    }
    IQNMemoryRC* GetMemoryRC() override { return noRC ? nullptr : &m_rc; }
    // Fills in the composite point from the control point before notifying. For a drawer at (40,
    // 40), (45, 45) becomes (85, 85). The caller's record is changed.
    void HandleMouseAction(MouseActionArgs& args) override
    {
        args.ptComposite = {m_rect.left + args.ptControl.x, m_rect.top + args.ptControl.y};
        static_cast<void>(NotifyMouseAction(this, args));
    }
    void CopyFromCompositeMemoryRC(CDC* dc) override
    {
        static_cast<void>(
            NotifyPaintToDeviceContext(this, dc, CQNRect<int>(m_rect.left, m_rect.top, m_rect.right, m_rect.bottom)));
    }

    int GetDrawerVisibility() override { return visibility; }
    int GetDrawerIsEnabled() override { return enabled; }
    CQNPoint<int> GetDrawerPosition() override { return CQNPoint<int>(m_rect.left, m_rect.top); }
    CQNSize<int> GetDrawerSize() override { return CQNSize<int>(m_rect.Width(), m_rect.Height()); }
    unsigned char GetDrawerAlpha() override { return alpha; }

    // The rectangle is changed before the notice goes out, so a listener that asks for the
    // position during the notice gets the new one. The notice must answer true even when nobody
    // listens, as after unregistering.
    void MoveTo(CRect where)
    {
        m_rect = where;
        EXPECT_TRUE(NotifyInvalidated(this, CQNRect<int>(where.left, where.top, where.right, where.bottom)));
    }
    // Announces the rectangle without asking for a repaint, so the manager learns the old place
    // before a later move.
    void ReportRect()
    {
        EXPECT_TRUE(NotifyRectChanged(this, CQNRect<int>(m_rect.left, m_rect.top, m_rect.right, m_rect.bottom)));
    }

    // 0 means shown; the tests use 1 for hidden.
    int visibility = 0;
    int enabled = 1;
    unsigned char alpha = 255;
    // Makes GetMemoryRC return null, as for a drawer that has nothing to compose.
    bool noRC = false;
    int draws = 0;
    // An empty mask lets every point inside the rectangle through.
    std::function<bool(int, int)> mask;
    // Runs inside DoMouseAction, which lets a test change registrations in the middle of the
    // manager's routing.
    std::function<void()> onMouse;
    RecordingRC& rc() { return m_rc; }

  private:
    std::string m_name;
    CRect m_rect;
    RecordingRC m_rc;
    std::vector<MouseRecord>* m_mouse;
};

// A dialog-side handler that records its hooks.
class TestHandler : public CQNMemoryRCDrawingHandler
{
  public:
    // The mode is set to 1 so that a test can tell that the answer came from this handler. The
    // override is const, hence the mutable counter.
    bool IsMemoryRCDrawingActivated(memorydrawing::MemoryDrawingActivationDetails& details) const override
    {
        ++questions;
        details.nMode = 1;
        return true;
    }
    void OnMemoryRCDrawingHandlerInvalidateRect(const CRect& rect) override { invalidated.push_back(rect); }
    void OnMemoryRCDrawingHandlerInvalidate() override { ++wholeInvalidations; }
    void OnMemoryRCDrawingHandlerOnPaintChildControl(CDC* dc, const CQNRect<int>& rect) override
    {
        paints.push_back(CRect(rect));
        lastPaintDC = dc;
    }

    mutable int questions = 0;
    std::vector<CRect> invalidated;
    int wholeInvalidations = 0;
    std::vector<CRect> paints;
    CDC* lastPaintDC = nullptr;
};

// Sets both points to the same place, which suits injected events; tests that report through a
// drawer then overwrite ptControl. The tests use action 0 for a move, 1 for leave, 3 for a press
// and 4 for a release.
MouseActionArgs At(int action, int x, int y, int button = 1)
{
    MouseActionArgs args;
    args.nAction = action;
    args.ptComposite = {x, y};
    args.ptControl = {x, y};
    args.nButton = button;
    return args;
}

class MemoryDrawing : public ::testing::Test
{
  protected:
    // May be called again within one test: the old handler goes first, while its drawers still
    // exist, and then the drawers are replaced. A and B overlap from (40, 40) to (60, 60). A
    // failing ASSERT leaves this function, not the test that called it.
    void Init(DWORD flags = 0)
    {
        handler = std::make_unique<TestHandler>();
        ASSERT_TRUE(handler->InitializeDrawingHandler(MRCDHandlerInitStruct{flags}));
        a = std::make_unique<TestDrawer>("A", CRect(10, 10, 60, 60), &blts, &mouse);
        b = std::make_unique<TestDrawer>("B", CRect(40, 40, 90, 90), &blts, &mouse);
        ASSERT_TRUE(handler->RegisterMemoryRCDrawer(a.get()));
        ASSERT_TRUE(handler->RegisterMemoryRCDrawer(b.get()));
    }
    IQNMemoryRCDrawer* HitAt(int x, int y)
    {
        return handler->GetDrawingManager()->GetDrawerAtPoint(CQNPoint<int>(x, y));
    }
    // Clears the log, composes once and returns the names in blit order. The full records stay in
    // blts for closer checks.
    std::vector<std::string> Composed(const CRect& rect = CRect(0, 0, 200, 200))
    {
        blts.clear();
        EXPECT_TRUE(handler->UpdateMemoryRC(&composite, rect, IQNMemoryRC::BltCopy));
        std::vector<std::string> who;
        for (const BltRecord& r : blts)
            who.push_back(r.who);
        return who;
    }
    // Empties the log by swapping, so the next check sees just what happened since.
    std::vector<MouseRecord> TakeMouse()
    {
        std::vector<MouseRecord> taken;
        taken.swap(mouse);
        return taken;
    }

    // Both logs come before the members that hold pointers to them, so they are destroyed after
    // them.
    std::vector<BltRecord> blts;
    std::vector<MouseRecord> mouse;
    RecordingRC composite{"composite", &blts};
    // The drawers outlive the handler, whose manager stops listening to them when it goes.
    std::unique_ptr<TestDrawer> a, b;
    std::unique_ptr<TestHandler> handler;
};

// Needed to compare whole vectors of records. It stands in the same namespace as MouseRecord so
// that the lookup from inside the standard library finds it.
bool operator==(const MouseRecord& x, const MouseRecord& y)
{
    return x.who == y.who && x.action == y.action;
}
// Makes a failed comparison print as B:3 instead of raw bytes.
void PrintTo(const MouseRecord& r, std::ostream* os)
{
    *os << r.who << ":" << r.action;
}
} // namespace

TEST_F(MemoryDrawing, ComposesInWalkingOrderAndTheLastWalkedWinsHits)
{
    // Flag 0 walks in registration order and flag 1 in reverse. The ul suffix makes the list
    // elements match DWORD.
    for (DWORD flags : {0ul, 1ul})
    {
        SCOPED_TRACE(flags);
        Init(flags);
        const bool reverse = flags != 0;
        EXPECT_EQ(Composed(), reverse ? (std::vector<std::string>{"B", "A"}) : (std::vector<std::string>{"A", "B"}));
        EXPECT_EQ(HitAt(50, 50), reverse ? a.get() : b.get()) << "the overlap belongs to the one painted last";
        // Outside the overlap the walking order makes no difference.
        EXPECT_EQ(HitAt(20, 20), a.get());
        EXPECT_EQ(HitAt(85, 85), b.get());
        EXPECT_EQ(HitAt(5, 5), nullptr);
    }
}

TEST_F(MemoryDrawing, CopiesEachWholeBufferWithItsAlphaIntoTheComposite)
{
    Init();
    b->rc().alphaUsed = true;
    b->alpha = 128;
    // Setup may already have asked the question, so the increase is compared and not the total.
    const int questionsBefore = handler->questions;
    composite.getDCCalls = 0;
    // The update rectangle reaches B by its corner alone, from (40, 40) to (45, 45), and that is
    // enough to have all of B copied.
    ASSERT_EQ(Composed(CRect(0, 0, 45, 45)), (std::vector<std::string>{"A", "B"}));
    EXPECT_EQ(handler->questions, questionsBefore + 1) << "the activation question is asked";
    EXPECT_GE(composite.getDCCalls, 1);
    EXPECT_EQ(blts[0].dst, reinterpret_cast<CDC*>(&composite));
    EXPECT_EQ(blts[0].rect, CRect(10, 10, 60, 60)) << "not only the part that meets the update rectangle";
    // A has full opacity and no alpha channel, so it is copied without blending.
    EXPECT_EQ(blts[0].mode, IQNMemoryRC::BltStretch);
    EXPECT_EQ(blts[0].alpha, 255);
    EXPECT_EQ(blts[1].rect, CRect(40, 40, 90, 90));
    EXPECT_EQ(blts[1].mode, IQNMemoryRC::BltAlphaBlend);
    EXPECT_EQ(blts[1].alpha, 128);

    EXPECT_EQ(Composed(CRect(0, 0, 30, 30)), std::vector<std::string>{"A"}) << "B does not meet the rectangle";
    // The rectangle lies inside B but has no area, so the update succeeds without a single blit.
    EXPECT_EQ(Composed(CRect(60, 60, 60, 60)), std::vector<std::string>{}) << "an empty rectangle meets nothing";
}

TEST_F(MemoryDrawing, DisabledIsComposedButNotHitHiddenIsNeither)
{
    Init();
    b->enabled = 0;
    EXPECT_EQ(Composed(), (std::vector<std::string>{"A", "B"}));
    // The disabled B is passed over and the point falls through to A below it.
    EXPECT_EQ(HitAt(50, 50), a.get());
    // A ends at 60, so here there is nothing below B to take the hit.
    EXPECT_EQ(HitAt(85, 85), nullptr);

    b->enabled = 1;
    b->visibility = 1;
    EXPECT_EQ(Composed(), std::vector<std::string>{"A"});
    EXPECT_EQ(HitAt(85, 85), nullptr);

    // Without a render context a drawer is not composed but still hit.
    b->visibility = 0;
    b->noRC = true;
    EXPECT_EQ(Composed(), std::vector<std::string>{"A"});
    EXPECT_EQ(HitAt(85, 85), b.get());
}

TEST_F(MemoryDrawing, HitsFollowTheDrawersMask)
{
    Init();
    // B lets the mouse through on its ten left columns only; the rest of the overlap falls to A.
    b->mask = [](int x, int) { return x < 10; };
    // Relative to B at x = 40, the three points lie at x = 5, 15 and 40. The first passes the
    // mask. The second falls to A, which reaches to 60, and the third is beyond A and hits
    // nothing.
    EXPECT_EQ(HitAt(45, 50), b.get());
    EXPECT_EQ(HitAt(55, 50), a.get());
    EXPECT_EQ(HitAt(80, 50), nullptr);
}

TEST_F(MemoryDrawing, AMoveInvalidatesTheOldAndTheNewPlaceTogether)
{
    Init();
    a->ReportRect(); // R1 = (10, 10, 60, 60) recorded without invalidating
    EXPECT_TRUE(handler->invalidated.empty());
    a->MoveTo(CRect(100, 100, 150, 150));
    EXPECT_EQ(a->draws, 1) << "the drawer redraws its own context first";
    ASSERT_EQ(handler->invalidated.size(), 1u);
    // The smallest rectangle around (10, 10, 60, 60) and (100, 100, 150, 150), sent as one
    // request.
    EXPECT_EQ(handler->invalidated[0], CRect(10, 10, 150, 150));
    a->MoveTo(CRect(100, 120, 150, 170));
    // The old place is now the one from the previous move: top 100 from there, bottom 170 from the
    // new place.
    EXPECT_EQ(handler->invalidated.back(), CRect(100, 100, 150, 170));

    // A whole-control repaint invalidates the control's rectangle.
    EXPECT_TRUE(b->NotifyRepaint(b.get(), true));
    EXPECT_EQ(handler->invalidated.back(), CRect(40, 40, 90, 90));

    // During control initialisation the manager's requests are dropped; the end invalidates once.
    handler->BeginControlInitialization();
    // The drawer's rectangle changes although the request is dropped; the paint below shows (0, 0,
    // 5, 5).
    b->MoveTo(CRect(0, 0, 5, 5));
    b->CopyFromCompositeMemoryRC(nullptr);
    // Still the two moves and the repaint from before.
    EXPECT_EQ(handler->invalidated.size(), 3u);
    EXPECT_TRUE(handler->paints.empty());
    handler->EndControlInitialization();
    EXPECT_EQ(handler->wholeInvalidations, 1);

    CDC* dc = reinterpret_cast<CDC*>(&composite);
    // After initialisation the same request gets through, with the drawer's rectangle and the
    // caller's device context unchanged.
    b->CopyFromCompositeMemoryRC(dc);
    ASSERT_EQ(handler->paints.size(), 1u);
    EXPECT_EQ(handler->paints[0], CRect(0, 0, 5, 5));
    EXPECT_EQ(handler->lastPaintDC, dc);
}

TEST_F(MemoryDrawing, TheActivationQuestionReachesTheHandler)
{
    Init();
    memorydrawing::MemoryDrawingActivationDetails details;
    // The question goes from the drawer through its accumulator to the manager and on to the
    // handler, and the answer comes back the same way.
    EXPECT_TRUE(a->IsMemoryRCDrawingActivated(details));
    EXPECT_EQ(details.nMode, 1);
}

TEST_F(MemoryDrawing, AnInjectedPressCapturesAndTheReleaseInEmptySpaceEndsIt)
{
    Init();
    // The point lies in B alone, so the press captures B.
    MouseActionArgs press = At(3, 85, 85);
    EXPECT_EQ(handler->InjectMouseEvent(press), b.get());
    MouseActionArgs off = At(0, 150, 150);
    // A captured move over empty space is not delivered to B, which is why the log below holds no
    // action 0.
    EXPECT_EQ(handler->InjectMouseEvent(off), nullptr);
    MouseActionArgs up = At(4, 150, 150);
    // The result names the drawer under the point, so it is null even though B receives this
    // release.
    EXPECT_EQ(handler->InjectMouseEvent(up), nullptr);
    EXPECT_EQ(TakeMouse(), (std::vector<MouseRecord>{{"B", 3}, {"B", 4}})) << "B gets the up in empty space";
    MouseActionArgs again = At(4, 150, 150);
    handler->InjectMouseEvent(again);
    EXPECT_TRUE(TakeMouse().empty()) << "the capture ended";

    // A release over another drawer goes there and leaves the capture in place.
    MouseActionArgs down = At(3, 85, 85);
    handler->InjectMouseEvent(down);
    MouseActionArgs upOnA = At(4, 20, 20);
    handler->InjectMouseEvent(upOnA);
    // B still holds the capture from its own press, so this second release reaches it and ends the
    // capture.
    MouseActionArgs upOutside = At(4, 150, 150);
    handler->InjectMouseEvent(upOutside);
    EXPECT_EQ(TakeMouse(), (std::vector<MouseRecord>{{"B", 3}, {"A", 4}, {"B", 4}}));

    // Actions a drawer reports through its own accumulator are routed without capture.
    MouseActionArgs reported = At(3, 0, 0);
    // Relative to B at (40, 40) this is the composite point (85, 85), inside B.
    reported.ptControl = {45, 45};
    b->HandleMouseAction(reported);
    MouseActionArgs reportedUp = At(4, 0, 0);
    // Becomes (150, 150), which is empty space. With a capture B would get this release; without
    // one nobody does.
    reportedUp.ptControl = {110, 110};
    b->HandleMouseAction(reportedUp);
    EXPECT_EQ(TakeMouse(), (std::vector<MouseRecord>{{"B", 3}}));
}

TEST_F(MemoryDrawing, MovesHoverAndLeaveTheDrawerLeftBehind)
{
    Init();
    MouseActionArgs move = At(0, 85, 85);
    EXPECT_EQ(handler->InjectMouseEvent(move), b.get());
    // The move alone makes B the hovered drawer; no press is needed.
    EXPECT_EQ(handler->GetMouseInteractingMemoryRCDrawer(), b.get());
    EXPECT_EQ(TakeMouse(), (std::vector<MouseRecord>{{"B", 0}}));

    MouseActionArgs ontoA = At(0, 20, 20);
    EXPECT_EQ(handler->InjectMouseEvent(ontoA), a.get());
    EXPECT_EQ(TakeMouse(), (std::vector<MouseRecord>{{"A", 0}, {"B", 1}})) << "the new one first, then the leave";
    // The record passed in is reused for the leave, so a caller that needs the original action
    // must keep it beforehand.
    EXPECT_EQ(ontoA.nAction, 1) << "the caller's record reads leave afterwards";
    EXPECT_EQ(handler->GetMouseInteractingMemoryRCDrawer(), a.get());

    // Button actions do not change the hovered drawer.
    MouseActionArgs press = At(3, 85, 85);
    handler->InjectMouseEvent(press);
    EXPECT_EQ(handler->GetMouseInteractingMemoryRCDrawer(), a.get());
    EXPECT_EQ(TakeMouse(), (std::vector<MouseRecord>{{"B", 3}}));

    MouseActionArgs away = At(0, 150, 150);
    handler->InjectMouseEvent(away);
    // With no new drawer under the point, the leave is the single action sent.
    EXPECT_EQ(TakeMouse(), (std::vector<MouseRecord>{{"A", 1}}));
    EXPECT_EQ(handler->GetMouseInteractingMemoryRCDrawer(), nullptr);

    MouseActionArgs back = At(0, 20, 20);
    handler->InjectMouseEvent(back);
    // Unregistering must also clear the hover, or the manager would keep a pointer to a drawer it
    // no longer manages.
    EXPECT_TRUE(handler->UnregisterMemoryRCDrawer(a.get()));
    EXPECT_EQ(handler->GetMouseInteractingMemoryRCDrawer(), nullptr);
}

TEST_F(MemoryDrawing, RegistrationRulesAndLeavingThroughTheDrawersOwnNotice)
{
    Init();
    // A second registration is refused, so the drawer is composed once, as the list below shows.
    EXPECT_FALSE(handler->RegisterMemoryRCDrawer(a.get())) << "twice";
    EXPECT_FALSE(handler->RegisterMemoryRCDrawer(nullptr));

    // A drawer without an accumulator is kept, but registering it answers false.
    class Bare : public IQNMemoryRCDrawer, public IQNMemoryRCDrawerControl
    {
      public:
        explicit Bare(RecordingRC* rc) : m_rc(rc) {}
        void DrawToMemoryRC(IQNMemoryRC*) override {}
        bool IsMemoryRCDrawingActivated(memorydrawing::MemoryDrawingActivationDetails&) override { return false; }
        void InvalidateMemoryRC(bool) override {}
        bool IsMemoryRCInvalid() override { return false; }
        void DoMouseAction(const MouseActionArgs&, bool) override {}
        bool IsHitByMouse(const CQNPoint<int>&) override { return true; }
        IQNMemoryRC* GetMemoryRC() override { return m_rc; }
        void HandleMouseAction(MouseActionArgs&) override {}
        void CopyFromCompositeMemoryRC(CDC*) override {}
        int GetDrawerVisibility() override { return 0; }
        int GetDrawerIsEnabled() override { return 1; }
        CQNPoint<int> GetDrawerPosition() override { return CQNPoint<int>(0, 0); }
        CQNSize<int> GetDrawerSize() override { return CQNSize<int>(5, 5); }
        unsigned char GetDrawerAlpha() override { return 255; }

      private:
        RecordingRC* m_rc;
    };
    RecordingRC bareRC("bare", &blts);
    Bare bare(&bareRC);
    // The false answer does not mean that the drawer was turned away: the next line still finds it
    // composed, after the two registered before it.
    EXPECT_FALSE(handler->RegisterMemoryRCDrawer(&bare));
    EXPECT_EQ(Composed(), (std::vector<std::string>{"A", "B", "bare"}));

    // The unregister notice removes the drawer and the manager stops listening to it.
    EXPECT_TRUE(a->NotifyUnregister(a.get()));
    EXPECT_EQ(Composed(), (std::vector<std::string>{"B", "bare"}));
    // The manager has to take itself off the drawer's listener list, or the drawer would go on
    // notifying it.
    EXPECT_TRUE(a->IsAccuListEmpty());
    // The notice has already removed A, so there is nothing left to unregister.
    EXPECT_FALSE(handler->UnregisterMemoryRCDrawer(a.get()));
    a->MoveTo(CRect(0, 0, 1, 1));
    // A registered drawer would have been asked to redraw itself by this move.
    EXPECT_EQ(a->draws, 0);
}

TEST_F(MemoryDrawing, DrawersMayLeaveOrCloseTheDialogFromInsideTheirAction)
{
    Init();
    // B unregisters itself on the press: it is neither captured nor hovered afterwards.
    b->onMouse = [&] { handler->UnregisterMemoryRCDrawer(b.get()); };
    MouseActionArgs press = At(3, 85, 85);
    // The manager comes back from B's action to find B gone, so it must set the capture only for a
    // drawer that is still registered.
    handler->InjectMouseEvent(press);
    MouseActionArgs up = At(4, 150, 150);
    handler->InjectMouseEvent(up);
    // Had the capture survived, the release would have been logged as a second action of B.
    EXPECT_EQ(TakeMouse(), (std::vector<MouseRecord>{{"B", 3}}));

    // A's action destroys the handler (the dialog closes), and with it the manager.
    a->onMouse = [&] { handler.reset(); };
    MouseActionArgs move = At(0, 20, 20);
    // The hook empties the unique_ptr during the call, so the call goes through a plain pointer.
    // InjectMouseEvent must not touch the handler or its manager once the action has destroyed
    // them.
    CQNMemoryRCDrawingHandler* raw = handler.get();
    raw->InjectMouseEvent(move);
    EXPECT_EQ(handler, nullptr);
    EXPECT_TRUE(a->IsAccuListEmpty()) << "the destroyed manager left its drawers";
}

TEST(MemoryDrawingHandler, WithoutManagerEverythingFailsAndInitialisationHappensOnce)
{
    CQNMemoryRCDrawingHandler handler;
    std::vector<BltRecord> blts;
    std::vector<MouseRecord> mouse;
    TestDrawer d("D", CRect(0, 0, 5, 5), &blts, &mouse);
    MouseActionArgs args = At(0, 1, 1);
    // Before initialisation there is no manager, so registration, injection and composing fail
    // quietly instead of dereferencing null.
    EXPECT_FALSE(handler.RegisterMemoryRCDrawer(&d));
    EXPECT_FALSE(handler.UnregisterMemoryRCDrawer(&d));
    EXPECT_EQ(handler.InjectMouseEvent(args), nullptr);
    EXPECT_EQ(handler.GetMouseInteractingMemoryRCDrawer(), nullptr);
    EXPECT_FALSE(handler.UpdateMemoryRC(nullptr, CRect(0, 0, 5, 5), IQNMemoryRC::BltCopy));
    memorydrawing::MemoryDrawingActivationDetails details;
    // The base handler's own answer is yes and does not depend on a manager.
    EXPECT_TRUE(handler.IsMemoryRCDrawingActivated(details));

    EXPECT_TRUE(handler.InitializeDrawingHandler(MRCDHandlerInitStruct{0}));
    // The second call is refused even with different flags; the first manager stays.
    EXPECT_FALSE(handler.InitializeDrawingHandler(MRCDHandlerInitStruct{1}));
    EXPECT_TRUE(handler.RegisterMemoryRCDrawer(&d));
    EXPECT_TRUE(handler.UpdateMemoryRC(nullptr, CRect(0, 0, 5, 5), IQNMemoryRC::BltCopy));
    ASSERT_EQ(blts.size(), 1u);
    // A null composite is accepted and passed on to the blit as a null destination.
    EXPECT_EQ(blts[0].dst, nullptr);

    // A copy shares the manager; the manager lives on with the copy.
    auto copy = std::make_unique<CQNMemoryRCDrawingHandler>(handler);
    // Drawers registered through one of the two are therefore seen by the other as well.
    EXPECT_EQ(copy->GetDrawingManager(), handler.GetDrawingManager());
    EXPECT_EQ(copy->GetDrawingManager().GetRefCount(), 3); // handler, copy and this read
}
