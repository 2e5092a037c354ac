#include "import/model/liv_exp_import_model.h"

#include <algorithm>
#include <cctype>
#include <memory>

#include "core/format_number.h"
#include "core/kind_sets.h"
#include "document/moxdoc.h"
#include "interview/model/living_estimate.h"
#include "plan/expense.h"
#include "shell/model/app_messages.h"

namespace {

constexpr int kYearMonths = 12;
constexpr const char* kLess = "less";
constexpr const char* kMore = "more";

// The list's order: letters compared without their case.
bool NameBefore(const std::string& a, const std::string& b) {
    return std::lexicographical_compare(a.begin(), a.end(), b.begin(), b.end(), [](unsigned char x, unsigned char y) {
        return std::tolower(x) < std::tolower(y);
    });
}

}  // namespace

CLivExpImportModel::CLivExpImportModel(CMoxDoc& plan, ITConnect& library, const COutsideSettings& settings,
                                       IImportProgress* progress, IImportQuestions& questions)
    : CImportDialogModel(plan, library, settings, progress, questions), m_start(TodaySDate().PlusMonths(-kYearMonths)),
      m_end(TodaySDate().PlusMonths(-1)) {}

bool CLivExpImportModel::StoreRange(CSDate start, CSDate end, CCell minimum) {
    // A date naming an event is kept as the month it stands for in this plan.
    const CStrDateA* events = &GetPlan().GetEventDates();
    start = start.Resolve(events);
    end = end.Resolve(events);
    if (end < start) return false;
    m_start = start;
    m_end = end;
    m_minimum = minimum;
    return true;
}

int CLivExpImportModel::RangeMonths() const {
    return (m_end.GetYear() - m_start.GetYear()) * kYearMonths + m_end.GetMonth() - m_start.GetMonth() + 1;
}

void CLivExpImportModel::AskAnnualise() {
    const int months = RangeMonths();
    m_annualise =
        months != kYearMonths && m_questions.AskYesNo(kImportAnnualiseText, months < kYearMonths ? kLess : kMore);
}

bool CLivExpImportModel::GetData(void* parent) {
    const std::optional<int16_t> filled = Fetch(parent, [this] { return static_cast<int16_t>(FillList()); });
    if (!filled) return false;
    if (*filled < 0) ShowAppMessage(kImportFetchFailedText, MessageIcon::information);
    if (*filled == 0) ShowAppMessage(kImportNoExpensesText, MessageIcon::information);
    return true;
}

CExpense* CLivExpImportModel::PlanExpenseNamed(const std::string& name) {
    CExpenseA& expenses = m_plan.GetExpenseArray();
    for (int i = 0; i < expenses.GetSize(); ++i) {
        auto* expense = dynamic_cast<CExpense*>(expenses.GetAt(i));
        if (!expense || !expense->IsLivingExpense() || expense == m_plan.GetLivingExpenses() ||
            expense == m_plan.GetLivingExpensesAfter())
            continue;
        if (expense->GetName() == name) return expense;
    }
    return nullptr;
}

double CLivExpImportModel::ItemAmount(int item) const {
    const auto& items = const_cast<CLivExpImportModel*>(this)->m_import.GetLivingExpenseItems();
    return item >= 0 && item < items.GetSize() ? items.At(item).GetAnnualAmount().Get() : 0.0;
}

int CLivExpImportModel::FillList() {
    m_rows.clear();
    m_planExpenses.clear();
    CLvImDetA& items = m_import.GetLivingExpenseItems();
    items.RemoveAll();
    const int16_t fetched = m_import.FetchLivingExpenses(m_start, m_end, m_minimum);
    if (fetched != 1) {
        // A fetch that failed lists nothing of what it read.
        items.RemoveAll();
        return fetched < 0 ? -1 : 0;
    }
    const int months = RangeMonths();
    for (int i = 0; i < items.GetSize(); ++i) {
        CLvImDet& item = items.At(i);
        if (m_annualise) item.SetAnnualAmount(CCell(kYearMonths * item.GetAnnualAmount().Get() / months));
        m_rows.push_back(ImportRow{i, {item.GetName(), FormatMoney(item.GetAnnualAmount().Get(), 2)}, false});
    }
    std::stable_sort(m_rows.begin(), m_rows.end(),
                     [](const ImportRow& a, const ImportRow& b) { return NameBefore(a.cells[0], b.cells[0]); });
    for (ImportRow& row : m_rows) {
        CExpense* match = PlanExpenseNamed(row.cells[kNameColumn]);
        row.selected = match != nullptr;
        m_planExpenses.push_back(match);
    }
    return m_rows.empty() ? 0 : 1;
}

std::string CLivExpImportModel::TotalText() const {
    double total = 0;
    for (const ImportRow& row : m_rows)
        if (row.selected) total += ItemAmount(row.item);
    return std::string("$").append(FormatMoney(total, 0));
}

ImportDone CLivExpImportModel::Done() { return DoneStoringThePath(); }

void CLivExpImportModel::ImportSelected() {
    m_plan.SelectLivingExpenseMode(false);
    // In the items' order, as the finance program gave them.
    std::vector<size_t> order(m_rows.size());
    for (size_t r = 0; r < m_rows.size(); ++r) order[r] = r;
    std::sort(order.begin(), order.end(), [this](size_t a, size_t b) { return m_rows[a].item < m_rows[b].item; });
    for (const size_t r : order) {
        if (!m_rows[r].selected) continue;
        const CCell amount(ItemAmount(m_rows[r].item));
        if (CExpense* expense = m_planExpenses[r]) {
            expense->SetLinkedAmount(amount);
            m_touched.insert(expense);
            continue;
        }
        auto expense = std::make_unique<CExpense>(m_rows[r].cells[kNameColumn], EffKindsLivingExpenses(), TodaySDate(),
                                                  CSDate::EndOfPlan(), nullptr, nullptr, amount);
        m_touched.insert(expense.get());
        m_plan.GetExpenseArray().Add(std::move(expense));
    }
    RemoveEmptyExpenses();
    m_plan.SetDirty(kDirtyRecalc);
}

void CLivExpImportModel::RemoveEmptyExpenses() {
    CExpenseA& expenses = m_plan.GetExpenseArray();
    for (int i = expenses.GetSize() - 1; i >= 0; --i) {
        const auto* expense = dynamic_cast<const CExpense*>(expenses.GetAt(i));
        if (expense && m_touched.count(expense) != 0 && expense->IsInUse() && LivingAmountToday(expense) == 0.0) {
            m_touched.erase(expense);
            expenses.RemoveAt(i);
        }
    }
}

void CLivExpImportModel::StoreSettings() { m_plan.GetSettings().SetLinkedDataFile(m_path); }
