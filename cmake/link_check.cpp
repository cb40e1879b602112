// Links one layer whole with only the layers under it; it is never run.
int main()
{
    return 0;
}
